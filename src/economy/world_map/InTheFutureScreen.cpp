// The in-the-future screen's reveal and claim.
#include "economy/world_map/InTheFutureScreen.h"

#include "core/DoubleConverter.h"
#include "platform/object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "ui/UI.h"

namespace {
void SetShown(platform::GameObject* object, bool shown) {
    if (object != nullptr && object->activeSelf() != shown) object->SetActive(shown);
}
} // namespace

void InTheFutureScreen::Initialize(double money) {
    _money = money;
    if (_parts.rewardLabel != nullptr)
        _parts.rewardLabel->SetText(DoubleConverter::FormatDouble(money, 100));
}

// Adds or removes the claim handler only when the state really changes, so repeated calls neither
// stack handlers nor remove one twice.
void InTheFutureScreen::Listen(bool on) {
    if (on == _listening || _parts.claimButton == nullptr) return;
    _listening = on;
    if (on)
        _parts.claimButton->onClick.Add(this, "claim", [this] { OnClaimClicked(); });
    else
        _parts.claimButton->onClick.Remove(this, "claim");
}

void InTheFutureScreen::OnEnable() {
    Listen(true);
    StartRoutine(Reveal(this));
}

void InTheFutureScreen::OnDisable() {
    Listen(false);
}

// Runs as a coroutine from OnEnable: the clock is shown at once, and after animationDelay seconds
// (1 by default) the popup takes its place. Both objects are set at the start because an earlier
// showing leaves them the other way round.
platform::Routine InTheFutureScreen::Reveal(InTheFutureScreen* self) {
    SetShown(self->_parts.clock, true);
    SetShown(self->_parts.rewardPopup, false);
    platform::WaitSeconds wait(self->_parts.animationDelay);
    co_await wait;
    SetShown(self->_parts.clock, false);
    SetShown(self->_parts.rewardPopup, true);
}

void InTheFutureScreen::OnClaimClicked() {
    // Unsubscribing before the screen switch lets one showing react to a single click; the later
    // OnDisable then finds nothing to remove.
    Listen(false);
    if (auto* ui = Modules::UI::UI::Instance()) ui->Open(Modules::UI::PanelIds::Main);
}

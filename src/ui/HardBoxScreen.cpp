// The hard box's figures and its once-per-box claim.
#include "ui/HardBoxScreen.h"

#include "core/Saves.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "ui/UI.h"

#include <fmt/format.h>

namespace {
// Shows a reward and pays it into the saved hard currency. Initialize must run for each box, since
// it sets the amount and reopens the claim; the button handlers are connected only while the
// screen is enabled.
constexpr const char* TAG = "HardBoxScreen";
} // namespace

HardBoxScreen::HardBoxScreen(Parts parts)
    : Modules::UI::GUIScreen(Modules::UI::ToInt(Modules::UI::PanelIds::HardBox)), _parts(parts) {}

void HardBoxScreen::Initialize(double reward) {
    _rewardValue = WholeReward(reward, TAG);
    if (_parts.rewardLabel != nullptr) _parts.rewardLabel->SetText(fmt::format("{}", _rewardValue));
    // Widened to 64 bits before multiplying: a reward of 500,000,000 gives 2,500,000,000, which no
    // longer fits in 32 bits.
    if (_parts.rewardLabelX5 != nullptr)
        _parts.rewardLabelX5->SetText(fmt::format("{}", std::int64_t{_rewardValue} * 5));
    _claim.Open();
}

void HardBoxScreen::OnEnable() {
    if (_listening) return;
    if (_parts.claimButton != nullptr)
        _parts.claimButton->onClick.Add(this, "claim", [this] { OnClaimClicked(); });
    if (_parts.claimX5Button != nullptr)
        _parts.claimX5Button->onClick.Add(this, "claimX5", [this] { OnClaimX5Clicked(); });
    _listening = true;
}

void HardBoxScreen::OnDisable() {
    if (_listening) {
        if (_parts.claimButton != nullptr) _parts.claimButton->onClick.Remove(this, "claim");
        if (_parts.claimX5Button != nullptr) _parts.claimX5Button->onClick.Remove(this, "claimX5");
        _listening = false;
    }
    // Outside the check above, so it is raised on every disable, claimed or not.
    OnHide.Raise();
}

void HardBoxScreen::OnClaimClicked() {
    // A second click before the screen closes ends here and pays nothing.
    if (!_claim.TryClaim()) return;
    Modules::Saves::Saves::HardCurrency().Add(_rewardValue);
    if (Modules::UI::UI* ui = Modules::UI::UI::Instance()) ui->Open(Modules::UI::PanelIds::Main);
}

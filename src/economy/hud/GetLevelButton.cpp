// The level-up button: its activity, the delayed hint hand and the click into the popup.
#include "economy/hud/GetLevelButton.h"

#include "core/Saves.h"
#include "platform/object.h"
#include "platform/ui/button.h"
#include "ui/PanelIds.h"
#include "ui/UI.h"

// Turns an activity flag set from outside into a delayed pointing hand and an announced change.
// SetIsActive and OnEnable both go through CheckHint, which cancels a running wait and starts a
// new one only if the button is active, the component is enabled and few level-ups are saved. A
// click or a disable cancels the wait and hides the hand.
GetLevelButton::GetLevelButton(platform::ui::Button* button, platform::GameObject* tutorialLvlUp,
                               float delayBeforeShow)
    : _getLevelButton(button), _tutorialLvlUp(tutorialLvlUp), _delayBeforeShow(delayBeforeShow) {}

void GetLevelButton::OnEnable() {
    ShowHint(false);
    if (_getLevelButton != nullptr && !_listening) {
        _getLevelButton->onClick.Add(this, "lvlup", [this] { OnClick(); });
        _getLevelButton->SetInteractable(true);
        _listening = true;
    }
    // A hint cut short by hiding the HUD comes back when the HUD does.
    CheckHint();
}

void GetLevelButton::OnDisable() {
    StopHint();
    ShowHint(false);
    if (_listening) {
        _getLevelButton->onClick.Remove(this, "lvlup");
        _listening = false;
    }
}

void GetLevelButton::SetIsActive(bool isActive) {
    if (isActive == _isEnable) return;
    _isEnable = isActive;
    _isHelperReady = false;
    _isHelperAvailable = true;
    CheckHint();
    OnActivityChanged.Raise(_isEnable);
}

bool GetLevelButton::IsHintShown() const {
    return _tutorialLvlUp != nullptr && _tutorialLvlUp->activeSelf();
}

void GetLevelButton::CheckHint() {
    StopHint();
    // With SHOW_UNTIL_LEVEL at 4, saved counts 0 to 3 still get the hint and 4 does not.
    if (!_isEnable || Modules::Saves::Saves::TotalLvlUpsCount().Value() > SHOW_UNTIL_LEVEL - 1) {
        ShowHint(false);
        return;
    }
    // Activation while the component is disabled starts no wait; OnEnable calls CheckHint again
    // and picks it up from `_isEnable`.
    if (isActiveAndEnabled()) _hint = StartRoutine(HintRoutine(this));
}

platform::Routine GetLevelButton::HintRoutine(GetLevelButton* self) {
    platform::WaitSeconds wait(self->_delayBeforeShow);
    co_await wait;
    self->_isHelperReady = true;
    if (self->_isHelperAvailable) self->ShowHint(true);
}

void GetLevelButton::StopHint() {
    StopRoutine(_hint);
    _hint = {};
}

void GetLevelButton::ShowHint(bool shown) {
    if (_tutorialLvlUp != nullptr && _tutorialLvlUp->activeSelf() != shown)
        _tutorialLvlUp->SetActive(shown);
}

void GetLevelButton::OnClick() {
    StopHint();
    ShowHint(false);
    if (auto* ui = Modules::UI::UI::Instance()) ui->Open(Modules::UI::PanelIds::LvlUpPopup);
}

// The tutorial's relays and switches.
#include "tutorial/views/TutorialRelays.h"

#include "platform/log.h"
#include "platform/object.h"
#include "platform/ui/button.h"
#include "tutorial/TutorialEvents.h"
#include "ui/SettingsPanel.h"

namespace Quavelo {

// Relays enabling, button clicks and pointer events to listeners, and sets the state of a few UI
// objects. The two relays to TutorialEvents keep a flag between OnEnable and OnDisable, so
// repeated calls neither announce twice nor add a second listener.
void UpgradeButtonTutorialEvent::OnEnable() {
    if (_announced) return;
    _announced = true;
    TutorialEvents::OnChangeUpgradeButtonsVisibility.Raise(true);
}

void UpgradeButtonTutorialEvent::OnDisable() {
    if (!_announced) return;
    _announced = false;
    TutorialEvents::OnChangeUpgradeButtonsVisibility.Raise(false);
}

void SendClosePanelEvent::OnEnable() {
    if (_listening || _button == nullptr) return;
    _button->onClick.Add(this, "close panel", [] { TutorialEvents::OnPanelClosed.Raise(); });
    _listening = true;
}

void SendClosePanelEvent::OnDisable() {
    // The flag is set only when the button exists, so no null test is needed below.
    if (!_listening) return;
    _button->onClick.Remove(this, "close panel");
    _listening = false;
}

void PointerHandler::OnPointerDown(platform::ui::PointerEventData& data) {
    platform::Log::Error("tutorial", "OnPointerDown");
    PointerDown.Raise(data);
}

void PointerHandler::OnPointerUp(platform::ui::PointerEventData& data) {
    PointerUp.Raise(data);
}

void PointerHandler::OnDrag(platform::ui::PointerEventData& data) {
    Drag.Raise(data);
}

void DevelopmentBuildOnly::Apply() {
    // Only ever switches off. Running from both OnEnable and Start, it also catches an object that
    // something activates again later.
    if (!SettingsPanel::IsDevMode() && gameObject().activeSelf()) gameObject().SetActive(false);
}

void LevelUpActivateAdsButtonTutorial::Start() {
    if (_button != nullptr) _button->SetInteractable(true);
    if (_indicator != nullptr) _indicator->SetActive(false);
}

// Undoes the hiding in Start; the button's interactable state is left as it is.
void LevelUpActivateAdsButtonTutorial::OnDisable() {
    if (_indicator != nullptr) _indicator->SetActive(true);
}

} // namespace Quavelo

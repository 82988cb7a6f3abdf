// The pier house's tutorials.
#include "tutorial/views/HouseTutorials.h"

#include "core/Saves.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/ui/node_path.h"
#include "tutorial/TutorialEvents.h"
#include "tutorial/views/TutorialPointer.h"

namespace Quavelo {

// --- TutorialBuyBoatHouse ------------------------------------------------------------------

TutorialBuyBoatHouse::TutorialBuyBoatHouse(std::string hint, std::string notificationPath)
    : HintTutorial(TutorialID::BuyBoatHouse, std::move(hint)),
      _notificationPath(std::move(notificationPath)) {}

// Prepares the hand before any listener can ask for it, because restarting the hint with a null
// hand does nothing. The check at the end covers a tutorial completed earlier whose hand must lead
// back to the pier screen.
void TutorialBuyBoatHouse::OnEnable() {
    EnsureHiddenHand();
    if (!_listening) {
        TutorialEvents::OnHouseClicked.Add(this, &TutorialBuyBoatHouse::OnHouseClicked);
        TutorialEvents::OnUpgradeButtonAvailable.Add(this, &TutorialBuyBoatHouse::OnAvailable);
        TutorialEvents::OnTutorialStart.Add(this, &TutorialBuyBoatHouse::OnAnyStart);
        _listening = true;
    }
    TutorialComponent::OnEnable();
    if (ShouldPointBack()) PointBack(_delay);
}

void TutorialBuyBoatHouse::PointBack(float delay) {
    // The hand now serves ImproveBoat, whose screen it leads back to.
    if (TutorialPointer* hand = _animation.Get()) hand->LendTo(TutorialID::ImproveBoat);
    _routine.Restart(*this, delay, _animation.Get());
}

// Mirrors OnEnable: the flag makes each subscription end exactly once, and the hand is hidden so
// that it does not outlast the active component.
void TutorialBuyBoatHouse::OnDisable() {
    if (_listening) {
        TutorialEvents::OnHouseClicked.Remove(this, &TutorialBuyBoatHouse::OnHouseClicked);
        TutorialEvents::OnUpgradeButtonAvailable.Remove(this, &TutorialBuyBoatHouse::OnAvailable);
        TutorialEvents::OnTutorialStart.Remove(this, &TutorialBuyBoatHouse::OnAnyStart);
        _listening = false;
    }
    _routine.StopAndHide(*this, _animation.Get());
    TutorialComponent::OnDisable();
}

bool TutorialBuyBoatHouse::NotificationActive() const {
    if (_notificationPath.empty()) return true;
    // A marker that exists but is inactive in the hierarchy gives false, and OnHouseClicked then
    // ignores the tap.
    platform::GameObject* o = platform::ui::FindNodeByPath(_notificationPath);
    // Without the marker in the scene the tap alone counts.
    return o == nullptr || o->activeInHierarchy();
}

void TutorialBuyBoatHouse::Action() {
    _routine.Restart(*this, _delay, _animation.Get());
}

// Events for other objects are dropped. Availability coming back restarts the full delay instead
// of showing the hand at once.
void TutorialBuyBoatHouse::OnAvailable(const std::string& id, const bool& available) {
    if (id != _targetID || !IsPending()) return;
    if (available)
        _routine.Restart(*this, _delay, _animation.Get());
    else
        _routine.StopAndHide(*this, _animation.Get());
}

// True only when this tutorial is completed, ImproveBoat is unlocked but not completed, and the
// pier screen is absent or inactive. With the screen already open there is nothing to lead back
// to.
bool TutorialBuyBoatHouse::ShouldPointBack() const {
    using Modules::Saves::Saves;
    if (!IsCompleted() || !Saves::IsTutorialUnlocked(TutorialID::ImproveBoat) ||
        Saves::IsTutorialCompleted(TutorialID::ImproveBoat))
        return false;
    platform::GameObject* screen =
        platform::ui::FindNodeByPath(CloseBoatHouseTutorial::PIER_SCREEN_PATH);
    return screen == nullptr || !screen->activeInHierarchy();
}

void TutorialBuyBoatHouse::OnAnyStart(const TutorialID& id, const float& delay) {
    // Uses the delay sent with the ImproveBoat start, whereas OnEnable falls back on this
    // component's own delay.
    if (id == TutorialID::ImproveBoat && ShouldPointBack()) PointBack(delay);
}

// A tap means two things: after completion it only ends the pointing back, and before completion
// it finishes the tutorial, provided the notification is active.
void TutorialBuyBoatHouse::OnHouseClicked() {
    if (IsCompleted()) {
        // The way back to the pier screen was taken.
        _routine.StopAndHide(*this, _animation.Get());
        return;
    }
    if (!NotificationActive()) return;
    // The hand is put away before completing, so whatever completion starts does not find this
    // hint still running.
    _routine.StopAndHide(*this, _animation.Get());
    TutorialCompleted();
}

// --- ImproveBoatTutorial -------------------------------------------------------------------

ImproveBoatTutorial::ImproveBoatTutorial(TutorialID id, std::string targetID, std::string hint)
    : HintTutorial(id, std::move(hint)), _targetID(std::move(targetID)) {}

// The hand is made first, so an availability event arriving right after subscription has something
// to show.
void ImproveBoatTutorial::OnEnable() {
    EnsureHiddenHand();
    if (!_listening) {
        TutorialEvents::OnUpgradeTransportButton.Add(this, &ImproveBoatTutorial::OnPressed);
        TutorialEvents::OnUpgradeTransportAvailabilityChanged.Add(
            this, &ImproveBoatTutorial::OnAvailability);
        _listening = true;
    }
    TutorialComponent::OnEnable();
}

void ImproveBoatTutorial::OnDisable() {
    if (_listening) {
        TutorialEvents::OnUpgradeTransportButton.Remove(this, &ImproveBoatTutorial::OnPressed);
        TutorialEvents::OnUpgradeTransportAvailabilityChanged.Remove(
            this, &ImproveBoatTutorial::OnAvailability);
        _listening = false;
    }
    _routine.StopAndHide(*this, _animation.Get());
    TutorialComponent::OnDisable();
}

void ImproveBoatTutorial::Action() {
    // The hand only draws while its button is active (a hint on an unaffordable item waits).
    _routine.Restart(*this, _delay, _animation.Get());
}

// Pauses and resumes the hint with the target's availability. For example, an item that becomes
// too expensive hides the hand, and one that becomes available again starts a new wait.
void ImproveBoatTutorial::OnAvailability(const std::string& objectId, const bool& available) {
    if (objectId != _targetID || !IsPending()) return;
    if (available)
        _routine.Restart(*this, _delay, _animation.Get());
    else
        _routine.StopAndHide(*this, _animation.Get());
}

void ImproveBoatTutorial::OnPressed(const std::string& objectId) {
    // Unlike OnAvailability, this does not ask whether the tutorial is pending; a press is turned
    // away only for another object or after completion.
    if (objectId != _targetID || IsCompleted()) return;
    _routine.StopAndHide(*this, _animation.Get());
    TutorialCompleted();
}

// --- CloseBoatHouseTutorial ----------------------------------------------------------------

CloseBoatHouseTutorial::CloseBoatHouseTutorial(std::string hint)
    : HintTutorial(TutorialID::CloseBoatHouse, std::move(hint)) {}

// Listens for the panel closing from the moment it is enabled, while the hand waits for Action.
void CloseBoatHouseTutorial::OnEnable() {
    EnsureHiddenHand();
    if (!_listening) {
        TutorialEvents::OnPanelClosed.Add(this, &CloseBoatHouseTutorial::OnPanelClosed);
        _listening = true;
    }
    TutorialComponent::OnEnable();
}

void CloseBoatHouseTutorial::OnDisable() {
    // The close raise comes before the screen switches off, so this still hears it.
    if (_listening) {
        TutorialEvents::OnPanelClosed.Remove(this, &CloseBoatHouseTutorial::OnPanelClosed);
        _listening = false;
    }
    _routine.StopAndHide(*this, _animation.Get());
    TutorialComponent::OnDisable();
}

void CloseBoatHouseTutorial::Action() {
    // The upgrade that completed the step before may already have closed the screen.
    platform::GameObject* screen = platform::ui::FindNodeByPath(PIER_SCREEN_PATH);
    // If the screen is already closed, no further close event can be counted on, so the closing is
    // handled right here. Otherwise the tutorial would wait for an event that has passed.
    if (screen == nullptr || !screen->activeInHierarchy()) {
        OnPanelClosed();
        return;
    }
    _routine.Restart(*this, _delay, _animation.Get());
}

// Reached both from the event and directly from Action. The pending test makes a close outside the
// tutorial's turn do nothing, and a repeated one cannot show the houses twice once the tutorial is
// no longer pending.
void CloseBoatHouseTutorial::OnPanelClosed() {
    if (!IsPending()) return;
    _routine.StopAndHide(*this, _animation.Get());
    TutorialCompleted();
    // Raised after completion, so its listeners already see this step as finished.
    TutorialEvents::OnShowHouses.Raise(true);
}

} // namespace Quavelo

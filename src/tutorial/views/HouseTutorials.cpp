// The pier house's tutorials.
#include "tutorial/views/HouseTutorials.h"

#include "platform/log.h"
#include "platform/object.h"
#include "platform/ui/node_path.h"
#include "tutorial/TutorialEvents.h"
#include "tutorial/views/TutorialPointer.h"

namespace Quavelo {
namespace {
TutorialPointer* MakeHand(TutorialID id, const std::string& hint) {
    if (hint.empty()) return nullptr;
    auto target = TutorialPointer::ParseTarget(hint);
    if (!target) {
        platform::Log::Errorf("tutorial", "{}: hint target \"{}\" is not ui:… or scene:…",
                              TutorialIDName(id), hint);
        return nullptr;
    }
    return TutorialPointer::CreateOnCanvas(std::string(TutorialIDName(id)), *target);
}
void DestroyHand(platform::Ref<TutorialPointer>& hand) {
    if (TutorialPointer* h = hand.Get()) platform::GameObject::Destroy(&h->gameObject());
    hand.Reset();
}
} // namespace

// --- TutorialBuyBoatHouse ------------------------------------------------------------------

TutorialBuyBoatHouse::TutorialBuyBoatHouse(std::string hint, std::string notificationPath)
    : TutorialComponent(TutorialID::BuyBoatHouse),
      _hint(std::move(hint)),
      _notificationPath(std::move(notificationPath)) {}

void TutorialBuyBoatHouse::OnEnable() {
    if (_animation.Get() == nullptr) _animation = MakeHand(_id, _hint);
    if (_animation.Get() != nullptr) _animation->Show(false);
    if (!_listening) {
        TutorialEvents::OnHouseClicked.Add(this, &TutorialBuyBoatHouse::OnHouseClicked);
        TutorialEvents::OnUpgradeButtonAvailable.Add(this, &TutorialBuyBoatHouse::OnAvailable);
        _listening = true;
    }
    TutorialComponent::OnEnable();
}

void TutorialBuyBoatHouse::OnDisable() {
    if (_listening) {
        TutorialEvents::OnHouseClicked.Remove(this, &TutorialBuyBoatHouse::OnHouseClicked);
        TutorialEvents::OnUpgradeButtonAvailable.Remove(this, &TutorialBuyBoatHouse::OnAvailable);
        _listening = false;
    }
    _routine.StopAndHide(*this, _animation.Get());
    TutorialComponent::OnDisable();
}

void TutorialBuyBoatHouse::OnDestroy() {
    DestroyHand(_animation);
}

bool TutorialBuyBoatHouse::NotificationActive() const {
    if (_notificationPath.empty()) return true;
    platform::GameObject* o = platform::ui::FindNodeByPath(_notificationPath);
    // Without the marker in the scene the tap alone counts.
    return o == nullptr || o->activeInHierarchy();
}

void TutorialBuyBoatHouse::Action() {
    _routine.Restart(*this, _delay, _animation.Get());
}

void TutorialBuyBoatHouse::OnAvailable(const std::string& id, const bool& available) {
    if (id != _targetID || !IsPending()) return;
    if (available)
        _routine.Restart(*this, _delay, _animation.Get());
    else
        _routine.StopAndHide(*this, _animation.Get());
}

void TutorialBuyBoatHouse::OnHouseClicked() {
    if (IsCompleted() || !NotificationActive()) return;
    _routine.StopAndHide(*this, _animation.Get());
    TutorialCompleted();
}

// --- ImproveBoatTutorial -------------------------------------------------------------------

ImproveBoatTutorial::ImproveBoatTutorial(TutorialID id, std::string targetID, std::string hint)
    : TutorialComponent(id), _targetID(std::move(targetID)), _hint(std::move(hint)) {}

void ImproveBoatTutorial::OnEnable() {
    if (_animation.Get() == nullptr) _animation = MakeHand(_id, _hint);
    if (_animation.Get() != nullptr) _animation->Show(false);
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

void ImproveBoatTutorial::OnDestroy() {
    DestroyHand(_animation);
}

void ImproveBoatTutorial::Action() {
    // The hand only draws while its button is active (a hint on an unaffordable item waits).
    _routine.Restart(*this, _delay, _animation.Get());
}

void ImproveBoatTutorial::OnAvailability(const std::string& objectId, const bool& available) {
    if (objectId != _targetID || !IsPending()) return;
    if (available)
        _routine.Restart(*this, _delay, _animation.Get());
    else
        _routine.StopAndHide(*this, _animation.Get());
}

void ImproveBoatTutorial::OnPressed(const std::string& objectId) {
    if (objectId != _targetID || IsCompleted()) return;
    _routine.StopAndHide(*this, _animation.Get());
    TutorialCompleted();
}

// --- CloseBoatHouseTutorial ----------------------------------------------------------------

CloseBoatHouseTutorial::CloseBoatHouseTutorial(std::string hint)
    : TutorialComponent(TutorialID::CloseBoatHouse), _hint(std::move(hint)) {}

void CloseBoatHouseTutorial::OnEnable() {
    if (_animation.Get() == nullptr) _animation = MakeHand(_id, _hint);
    if (_animation.Get() != nullptr) _animation->Show(false);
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

void CloseBoatHouseTutorial::OnDestroy() {
    DestroyHand(_animation);
}

void CloseBoatHouseTutorial::Action() {
    // The upgrade that completed the step before may already have closed the screen.
    platform::GameObject* screen = platform::ui::FindNodeByPath(PIER_SCREEN_PATH);
    if (screen == nullptr || !screen->activeInHierarchy()) {
        OnPanelClosed();
        return;
    }
    _routine.Restart(*this, _delay, _animation.Get());
}

void CloseBoatHouseTutorial::OnPanelClosed() {
    if (!IsPending()) return;
    _routine.StopAndHide(*this, _animation.Get());
    TutorialCompleted();
    TutorialEvents::OnShowHouses.Raise(true);
}

} // namespace Quavelo

// The second passage's tutorials.
#include "tutorial/views/LocationTutorials.h"

#include "core/GameEvents.h"
#include "passages/BuyPassageController.h"
#include "passages/PassagesManager.h"
#include "passages/upgrade_panel/GUINextPassageAvailableController.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/ui/pointer_event_data.h"
#include "transport/ActivePassageComponent.h"
#include "tutorial/TutorialEvents.h"
#include "tutorial/steps/TutorialSteps.h"
#include "tutorial/views/TutorialPointer.h"

namespace Quavelo {
namespace {
// Measured from the press, so a slow drag counts like a quick one.
float DragFromPress(const platform::ui::PointerEventData& data) {
    // Negative means leftward. A press at x = 400 dragged to 365 gives -35 and passes the 30 px
    // limit; dragged to 370 it gives exactly -30 and does not, since both callers compare with a
    // strict less-than.
    return data.position.x - data.pressPosition.x;
}
} // namespace

// --- SwipeTutorial -------------------------------------------------------------------------

SwipeTutorial::SwipeTutorial(int panel, int targetLevel, std::string passageId, std::string hint)
    : HintTutorial(TutorialID::SwipeToTheNextLocation, std::move(hint)),
      _panel(panel),
      _targetLevel(targetLevel),
      _passageId(std::move(passageId)) {}

// Listens to three sources: drags and the next-passage button can complete the tutorial, while
// money changes decide whether the popup should be up.
void SwipeTutorial::OnEnable() {
    EnsureHiddenHand();
    if (!_listening) {
        TutorialEvents::OnScreenDragged.Add(this, &SwipeTutorial::OnScreenDragged);
        GlobalInfo::OnWorldMoneyChanged.Add(this, &SwipeTutorial::OnMoneyChanged);
        GUINextPassageAvailableController::OnMoveToNextPassageClicked.Add(
            this, "swipe", [this](ActivePassageComponent* const&) { OnNextPassage(); });
        _listening = true;
    }
    // Cleared so that Evaluate sees a fresh rise to ready and schedules the popup again after a
    // re-enable.
    _showTutorial = false;
    TutorialComponent::OnEnable();
}

void SwipeTutorial::OnDisable() {
    if (_listening) {
        TutorialEvents::OnScreenDragged.Remove(this, &SwipeTutorial::OnScreenDragged);
        GlobalInfo::OnWorldMoneyChanged.Remove(this, &SwipeTutorial::OnMoneyChanged);
        GUINextPassageAvailableController::OnMoveToNextPassageClicked.Remove(this, "swipe");
        _listening = false;
    }
    // A ShowLater still waiting must not create the popup once the tutorial is disabled.
    if (_handle.IsValid()) StopRoutine(_handle);
    _handle = {};
    if (_animation.Get() != nullptr) _animation->Show(false);
    TutorialComponent::OnDisable();
}

// Ready needs the level reached, the passage not yet bought, and a known price that the money
// covers. A level equal to the target and money equal to the price both count; with no price found
// the answer is no.
bool SwipeTutorial::IsReady() const {
    if (TutorialWorld::Level() < _targetLevel) return false;
    if (TutorialWorld::IsPassageBought(_passageId)) return false;
    auto price = TutorialWorld::PassagePrice(_passageId);
    return price.has_value() && TutorialWorld::Money() >= *price;
}

void SwipeTutorial::Action() {
    if (TutorialWorld::IsPassageBought(_passageId)) {
        // The player got there before the tutorial did.
        Complete();
        return;
    }
    Evaluate();
}

void SwipeTutorial::OnMoneyChanged(const double&) {
    if (IsPending()) Evaluate();
}

// Acts only when readiness flips, with _showTutorial holding the last state. At a price of 500
// with the other conditions met, money going 480, 520, 540 starts one delay at 520 and does
// nothing at 540; a fall to 450 hides the popup and hand, and a rise to 510 starts a new delay.
void SwipeTutorial::Evaluate() {
    if (!IsPending()) return;
    if (IsReady()) {
        if (_showTutorial) return;
        _showTutorial = true;
        // A fall below the price does not stop the routine, so an earlier one may still be waiting
        // when readiness returns. Stopping it leaves a single delay, counted from the latest rise.
        if (_handle.IsValid()) StopRoutine(_handle);
        _handle = StartRoutine(ShowLater());
    } else if (_showTutorial) {
        // SwipeTutorialPanel listens for this event and destroys its own popup.
        TutorialEvents::OnHideSwipeTutorial.Raise();
        if (_animation.Get() != nullptr) _animation->Show(false);
        _showTutorial = false;
    }
}

platform::Routine SwipeTutorial::ShowLater() {
    co_await platform::WaitSeconds(_delay);
    // Money may have been spent during the wait, so readiness is tested again before anything is
    // shown.
    if (!IsPending() || !IsReady()) co_return;
    CreateTutorialPanelOnce(_panel);
    if (_animation.Get() != nullptr) _animation->Show(true);
}

// A swipe counts only while ready; the next-passage button needs no more than a pending tutorial.
void SwipeTutorial::OnScreenDragged(const platform::ui::PointerEventData& data) {
    if (!IsPending() || !IsReady()) return;
    if (DragFromPress(data) < -SWIPE_PIXELS) Complete();
}

void SwipeTutorial::OnNextPassage() {
    if (!IsPending()) return;
    Complete();
}

// Shared end for a swipe, the button and a passage already bought. The waiting routine, the hand
// and the popup are cleared before completion is reported, so nothing of this step is left on
// screen when it is.
void SwipeTutorial::Complete() {
    if (_handle.IsValid()) StopRoutine(_handle);
    _handle = {};
    if (_animation.Get() != nullptr) _animation->Show(false);
    TutorialEvents::OnHideSwipeTutorial.Raise();
    _showTutorial = false;
    if (!IsCompleted()) TutorialCompleted();
}

// --- SwipeTutorialPanel --------------------------------------------------------------------

void SwipeTutorialPanel::OnEnable() {
    if (_listening) return;
    TutorialEvents::OnHideSwipeTutorial.Add(this, "swipe panel", [this] { Close(); });
    TutorialEvents::OnScreenDragged.Add(this, &SwipeTutorialPanel::OnScreenDragged);
    _listening = true;
}

void SwipeTutorialPanel::OnDisable() {
    if (!_listening) return;
    TutorialEvents::OnHideSwipeTutorial.Remove(this, "swipe panel");
    TutorialEvents::OnScreenDragged.Remove(this, &SwipeTutorialPanel::OnScreenDragged);
    _listening = false;
}

// Uses the tutorial's own limit but asks nothing about its state, so the popup goes on a long
// enough leftward drag in any case.
void SwipeTutorialPanel::OnScreenDragged(const platform::ui::PointerEventData& data) {
    if (DragFromPress(data) < -SwipeTutorial::SWIPE_PIXELS) Close();
}

// One swipe can arrive here twice, through the hide event raised by SwipeTutorial::Complete and
// through the panel's own drag handler. The check makes the second call do nothing.
void SwipeTutorialPanel::Close() {
    if (!gameObject().IsDestroyRequested()) platform::GameObject::Destroy(&gameObject());
}

// --- BuyLocation2Tutorial ------------------------------------------------------------------

BuyLocation2Tutorial::BuyLocation2Tutorial(std::string passageId, std::string hint)
    : HintTutorial(TutorialID::BuyLocation2, std::move(hint)), _passageId(std::move(passageId)) {}

void BuyLocation2Tutorial::OnEnable() {
    EnsureHiddenHand();
    if (!_listening) {
        BuyPassageController::OnPassageBought.Add(this, &BuyLocation2Tutorial::OnPassageBought);
        _listening = true;
    }
    TutorialComponent::OnEnable();
}

void BuyLocation2Tutorial::OnDisable() {
    if (_listening) {
        BuyPassageController::OnPassageBought.Remove(this, &BuyLocation2Tutorial::OnPassageBought);
        _listening = false;
    }
    if (_bringBack.IsValid()) StopRoutine(_bringBack);
    _bringBack = {};
    // Lets the camera be brought back once more after the next enable.
    _broughtBack = false;
    _routine.StopAndHide(*this, _animation.Get());
    TutorialComponent::OnDisable();
}

void BuyLocation2Tutorial::Action() {
    if (TutorialWorld::IsPassageBought(_passageId)) {
        _routine.StopAndHide(*this, _animation.Get());
        TutorialCompleted();
        return;
    }
    // The camera move is scheduled once per enable, while the hand's delay restarts on each
    // Action. A repeated Action therefore does not pull the player back again.
    if (!_broughtBack) {
        _broughtBack = true;
        if (_bringBack.IsValid()) StopRoutine(_bringBack);
        _bringBack = StartRoutine(BringBack());
    }
    _routine.Restart(*this, _delay, _animation.Get());
}

platform::Routine BuyLocation2Tutorial::BringBack() {
    // A restart puts the camera on the first passage, where the buy button is not; the passage
    // scenes are built a few frames after the start, and the map then places the camera.
    co_await platform::WaitUntil([] { return PassagesManager::CurrentActivePassage() != nullptr; });
    // After the map's own first placement of the camera.
    co_await platform::WaitSeconds(_delay);
    // Read again after the wait, since the player may have moved meanwhile. The move is raised
    // only if the tutorial is still pending and another passage is active.
    ActivePassageComponent* current = PassagesManager::CurrentActivePassage();
    if (IsPending() && current->PassageId() != _passageId)
        GameEvents::OnMoveToPassage.Raise(_passageId);
}

// Needs no pending state, so a purchase before the tutorial's turn completes it too. Buying a
// different passage is ignored; a null passage is taken as a match.
void BuyLocation2Tutorial::OnPassageBought(ActivePassageComponent* const& passage) {
    if (IsCompleted()) return;
    if (passage != nullptr && passage->PassageId() != _passageId) return;
    _routine.StopAndHide(*this, _animation.Get());
    TutorialCompleted();
}

} // namespace Quavelo

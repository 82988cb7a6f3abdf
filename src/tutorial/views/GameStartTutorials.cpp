// The first minute's tutorials.
#include "tutorial/views/GameStartTutorials.h"

#include "core/GameEvents.h"
#include "crowds/PeopleReciever.h"
#include "economy/ContinentsController.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/ui/button.h"
#include "platform/ui/node_path.h"
#include "tutorial/TutorialEvents.h"
#include "tutorial/steps/TutorialSteps.h"
#include "tutorial/views/TutorialPointer.h"
#include "ui/RayCastRouter.h"

#include <cstdio>

namespace Quavelo {

// --- TutorialShowLocations -----------------------------------------------------------------

void TutorialShowLocations::Action() {
    // A repeated Action replaces the running trip, so two waits can never both send the camera
    // off.
    if (_handle.IsValid()) StopRoutine(_handle);
    _handle = StartRoutine(Move());
}

// Stops a wait in progress, so a disabled component does not move the camera later. Clearing the
// handle keeps the next Action from stopping a routine that is gone.
void TutorialShowLocations::OnDisable() {
    if (_handle.IsValid()) StopRoutine(_handle);
    _handle = {};
    TutorialComponent::OnDisable();
}

platform::Routine TutorialShowLocations::Move() {
    co_await platform::WaitSeconds(_delay);
    // Polled, not awaited as an event: this may be enabled after the continents were built.
    co_await platform::WaitUntil([] {
        ContinentsController* c = ContinentsController::InstanceIfAlive();
        return c != nullptr && c->IsContinentsCreated();
    });
    // The id is copied into the callback instead of capturing `this`: the camera arrives later,
    // when this component may no longer exist.
    const TutorialID id = _id;
    GameEvents::OnMoveToPassageWithAction.Raise(
        std::string("passage_1"),
        std::function<void()>([id] { TutorialEvents::OnTutorialComplete.Raise(id); }));
}

// --- TutorialWelcomeMessage ----------------------------------------------------------------

void TutorialWelcomeMessage::Action() {
    // Starting over resets the delay and leaves one pending popup at most.
    if (_handle.IsValid()) StopRoutine(_handle);
    _handle = StartRoutine(Open());
}

void TutorialWelcomeMessage::OnDisable() {
    if (_handle.IsValid()) StopRoutine(_handle);
    _handle = {};
    TutorialComponent::OnDisable();
}

platform::Routine TutorialWelcomeMessage::Open() {
    co_await platform::WaitSeconds(_delay);
    // Checked after the wait, because the tutorial can be completed while the delay runs. A popup
    // that is still alive is reused by the shared creation function.
    if (!IsCompleted()) CreateTutorialPanelOnce(_panel);
}

void TutorialWelcomeMessagePanel::OnEnable() {
    // With a null button `_listening` stays false, which is why OnDisable can use `_button`
    // without testing it. The flag also prevents a double subscription.
    if (_listening || _button == nullptr) return;
    _button->onClick.Add(this, "welcome", [this] { Click(); });
    _listening = true;
}

void TutorialWelcomeMessagePanel::OnDisable() {
    if (!_listening) return;
    _button->onClick.Remove(this, "welcome");
    _listening = false;
}

void TutorialWelcomeMessagePanel::Click() {
    // A second tap before the deferred destroy must not complete it again.
    if (_done) return;
    // Set before the event is raised, so a handler that leads back into Click finds the work
    // already claimed.
    _done = true;
    TutorialEvents::OnTutorialComplete.Raise(_id);
    platform::GameObject::Destroy(&gameObject());
}

// --- TutorialTapToSpeedUpPanel -------------------------------------------------------------

TutorialTapToSpeedUpPanel::TutorialTapToSpeedUpPanel(TutorialID id, Settings settings,
                                                     platform::GameObject* message,
                                                     std::string hint)
    : _id(id), _settings(settings), _message(message), _hint(std::move(hint)) {}

// Subscribes to both event sources, then shows the message and the hand. Without a router taps are
// not counted, but unloads still complete the tutorial.
void TutorialTapToSpeedUpPanel::Start() {
    platform::GameObject* main = platform::ui::FindNodeByPath("Canvas/Main");
    RayCastRouter* router = main != nullptr ? main->GetComponent<RayCastRouter>() : nullptr;
    if (router != nullptr) {
        router->PointerDown.Add(this, &TutorialTapToSpeedUpPanel::OnPointerDown);
        _pointerHandler = router;
    } else {
        platform::Log::Warning("tutorial", "TapToSpeedUp: no game screen router; counting unloads "
                                           "only");
    }
    PeopleReciever::OnPassengersReleased.Add(this,
                                             &TutorialTapToSpeedUpPanel::OnPassengersReleased);
    _listeningUnloads = true;
    if (_message != nullptr) _message->SetActive(true);
    if (!_hint.empty()) {
        // Tries the named target form first, then a literal point: "[120,-40]" becomes the point
        // (120, -40). Text such as "[120]" yields one number instead of two and makes no hand.
        if (auto target = TutorialPointer::ParseTarget(_hint)) {
            _hand = TutorialPointer::CreateOnCanvas(std::string(TutorialIDName(_id)), *target);
        } else if (_hint.front() == '[') {
            float x = 0.0f, y = 0.0f;
            if (std::sscanf(_hint.c_str(), "[%f,%f]", &x, &y) == 2) {
                ScriptedInput::Target t;
                t.point = {x, y};
                _hand = TutorialPointer::CreateOnCanvas(std::string(TutorialIDName(_id)), t);
            }
        }
        if (_hand.Get() != nullptr) _hand->Show(true);
    }
}

// Can be called repeatedly: completion calls it, and OnDestroy calls it again. The handle is
// tested because the router may have been destroyed before this popup.
void TutorialTapToSpeedUpPanel::Unsubscribe() {
    if (RayCastRouter* router = _pointerHandler.Get())
        router->PointerDown.Remove(this, &TutorialTapToSpeedUpPanel::OnPointerDown);
    _pointerHandler.Reset();
    if (_listeningUnloads)
        PeopleReciever::OnPassengersReleased.Remove(
            this, &TutorialTapToSpeedUpPanel::OnPassengersReleased);
    _listeningUnloads = false;
}

void TutorialTapToSpeedUpPanel::OnDestroy() {
    if (_messageRoutine.IsValid()) StopRoutine(_messageRoutine);
    Unsubscribe();
    // The hand is a separate object on the canvas, so it is destroyed explicitly along with the
    // popup.
    if (_hand.Get() != nullptr) platform::GameObject::Destroy(&_hand->gameObject());
    _hand.Reset();
}

void TutorialTapToSpeedUpPanel::OnPointerDown(const platform::ui::PointerEventData&) {
    if (_done) return;
    ++_count;
    // With `tapHide` 4, taps one to three return here; the fourth resets the count and hides the
    // message. A value of 0 or less counts taps but never hides anything.
    if (_settings.tapHide <= 0 || _count < _settings.tapHide) return;
    _count = 0;
    if (_message != nullptr) _message->SetActive(false);
    if (_hand.Get() != nullptr) _hand->Show(false);
    // Hiding again during the wait restarts it. With a delay of 2 seconds, hides at 0 and 1.5
    // bring the message back at 3.5, not at 2.
    if (_messageRoutine.IsValid()) StopRoutine(_messageRoutine);
    _messageRoutine = StartRoutine(ShowMessageLater());
}

platform::Routine TutorialTapToSpeedUpPanel::ShowMessageLater() {
    co_await platform::WaitSeconds(_settings.delay);
    if (_message != nullptr) _message->SetActive(true);
    if (_hand.Get() != nullptr) _hand->Show(true);
}

// Counts a release from any receiver, as the argument is not looked at. With a target of 2 the
// first release returns early and the second completes.
void TutorialTapToSpeedUpPanel::OnPassengersReleased(PeopleReciever* const&) {
    if (_done) return;
    ++_passengersCount;
    if (_passengersCount < _settings.passengersTarget) return;
    // Marked done and unsubscribed before the event is raised, so taps or releases triggered by
    // its handlers cannot complete the tutorial twice.
    _done = true;
    Unsubscribe();
    TutorialEvents::OnTutorialComplete.Raise(_id);
    platform::GameObject::Destroy(&gameObject());
}

} // namespace Quavelo

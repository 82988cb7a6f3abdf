// Turn about, unload, turn back, lift off after a short pause. Without a movement controller the
// turns are skipped and the unload runs as on any vehicle.
#include "crowds/PeopleRecieverHelicopterController.h"

#include "platform/object.h"
#include "platform/time.h"
#include "platform/transform.h"

#include <glm/gtc/quaternion.hpp>

// Runs an unload as a chain of states, moved on by completion callbacks: turn out, inherited
// release, turn back, then a timed pause counted in Update. The caller's onComplete is held until
// that pause ends. Without a movement component both turns count as finished immediately, within
// the same call.
void PeopleRecieverHelicopterController::Release(TransportCallback onComplete) {
    _onReleaseComplete = std::move(onComplete);
    _movement = gameObject().GetComponent<ITransportMovement>();
    // Taken before the turn so the way back is known; glm gives radians, hence the conversion to
    // degrees.
    _savedEuler = glm::degrees(glm::eulerAngles(transform().rotation()));
    _state = ReleaseState::TurningOut;
    if (_movement == nullptr) {
        OnTurnedOut();
        return;
    }
    _movement->SetRotation(_duration, platform::Vector3(0.0f, 180.0f, 0.0f),
                           [this] { OnTurnedOut(); });
}

void PeopleRecieverHelicopterController::OnTurnedOut() {
    _state = ReleaseState::Releasing;
    PeopleRecieverController::Release([this] { OnReleased(); });
}

void PeopleRecieverHelicopterController::OnReleased() {
    _state = ReleaseState::TurningBack;
    if (_movement == nullptr) {
        OnTurnedBack();
        return;
    }
    _movement->SetRotation(_duration, _savedEuler, [this] { OnTurnedBack(); });
}

void PeopleRecieverHelicopterController::OnTurnedBack() {
    _state = ReleaseState::LiftingOff;
    _liftOffLeft = LIFT_OFF_DELAY;
}

void PeopleRecieverHelicopterController::Update() {
    if (_state != ReleaseState::LiftingOff) return;
    _liftOffLeft -= platform::Time::deltaTime();
    if (_liftOffLeft > 0.0f) return;
    // State and callback are cleared before the call, so the callback may start another release.
    _state = ReleaseState::Idle;
    TransportCallback done = std::move(_onReleaseComplete);
    _onReleaseComplete = nullptr;
    if (done) done();
}

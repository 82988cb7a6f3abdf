// Animator-driven animation sets.
#include "transport/TransportAnimatorAnimations.h"

#include "platform/animator.h"
#include "platform/object.h"
#include "platform/time.h"
#include "transport/ActivePassageComponent.h"
#include "transport/EllipseMovementBalloonController.h"
#include "transport/TransportBezierCircleMovementController.h"
#include "transport/TransportBody.h"
#include "transport/TransportComponent.h"

#include <algorithm>

// Turns trip events into animator triggers, playback speeds and clip positions for several vehicle
// kinds. The animator is looked up on first need and cached, and Fire does nothing without one.
// The plane and the balloon also need the vehicle's movement controller: their Movement methods
// find it through the vehicle above, subscribe to its distance or progress event and cache it.
// StartMove makes that lookup, so landing updates reach a set only once it has been started.
platform::Animator* TransportAnimatorAnimations::AnimatorOf() {
    if (_animator == nullptr) _animator = GetComponent<platform::Animator>();
    return _animator;
}

void TransportAnimatorAnimations::Fire(const char* trigger) {
    if (platform::Animator* a = AnimatorOf()) a->SetTrigger(trigger);
}

void TransportFunicularAnimations::RecievePassenger() {
    Fire(_bounceTriggerName.c_str());
}
void TransportFunicularAnimations::Release() {
    Fire(_bounceTriggerName.c_str());
}
void TransportFunicularAnimations::StartMove() {
    Fire(_stopBounceTriggerName.c_str());
}

void TransportHelicopterAnimations::Bounce() {
    const float now = platform::Time::realtimeSinceStartup();
    // Calls sooner than BOUNCE_DELAY after the last bounce are dropped. _lastBounce moves only
    // when a bounce plays, so a steady stream of calls still bounces at intervals.
    if (now - _lastBounce < BOUNCE_DELAY) return;
    _lastBounce = now;
    Fire("Recieve");
}

TransportBezierCircleMovementController* TransportPlaneAnimations::Movement() {
    // The early return also keeps the handler from being added twice; while no controller is
    // found, each call searches again.
    if (_movement != nullptr) return _movement;
    if (auto* vehicle = ActivePassageComponent::FindAbove<TransportComponent>(transform())) {
        _movement = vehicle->GetComponent<TransportBezierCircleMovementController>();
        if (_movement != nullptr)
            _movement->OnRemainDistanceChanged.Add(this,
                                                   &TransportPlaneAnimations::OnRemainDistance);
    }
    return _movement;
}

void TransportPlaneAnimations::OnDestroy() {
    // The controller sits on the vehicle, not on the body, so it must not keep a handler to a
    // destroyed set.
    if (_movement != nullptr)
        _movement->OnRemainDistanceChanged.Remove(this,
                                                  &TransportPlaneAnimations::OnRemainDistance);
    _movement = nullptr;
}

void TransportPlaneAnimations::StartMove() {
    Movement();
    _isStarted = true;
    _hasRisen = false;
    _isLanded = false;
    if (platform::Animator* a = AnimatorOf()) a->speed = _storedScale;
}

void TransportPlaneAnimations::Update() {
    if (!_isStarted || _hasRisen) return;
    TransportBezierCircleMovementController* m = Movement();
    // The rise waits until the plane is more than DISTANCE_TO_RISE from its start. Without a
    // controller there is no distance to wait for, so the trigger fires at once.
    if (m == nullptr || m->TravelledFromStart() > DISTANCE_TO_RISE) {
        _hasRisen = true;
        Fire("Start");
    }
}

void TransportPlaneAnimations::StopMove() {
    _isStarted = false;
    _isLanded = true;
    if (platform::Animator* a = AnimatorOf()) a->speed = 1.0f;
}

void TransportPlaneAnimations::OnTimeScaleChanged(float currentTimeScale) {
    // A movement scale of 2 gives speed 1. While landed the value is only stored, and the next
    // StartMove applies it.
    _storedScale = currentTimeScale * 0.5f;
    if (!_isLanded) {
        if (platform::Animator* a = AnimatorOf()) a->speed = _storedScale;
    }
}

void TransportPlaneAnimations::OnRemainDistance(const float& remaining) {
    // The clip position follows distance, not time: with half of DISTANCE_TO_LAND left it is 0.5,
    // and it reaches 1 when nothing remains.
    if (!(remaining < DISTANCE_TO_LAND)) return;
    if (platform::Animator* a = AnimatorOf())
        a->Play("Finish", (DISTANCE_TO_LAND - remaining) / DISTANCE_TO_LAND);
}

EllipseMovementBalloonController* TransportBalloonAnimations::Movement() {
    if (_movement != nullptr) return _movement;
    if (auto* vehicle = ActivePassageComponent::FindAbove<TransportComponent>(transform())) {
        _movement = vehicle->GetComponent<EllipseMovementBalloonController>();
        if (_movement != nullptr)
            _movement->OnRemainPathChanged.Add(this, &TransportBalloonAnimations::OnRemainPath);
    }
    return _movement;
}

void TransportBalloonAnimations::OnDestroy() {
    if (_movement != nullptr)
        _movement->OnRemainPathChanged.Remove(this, &TransportBalloonAnimations::OnRemainPath);
    _movement = nullptr;
}

void TransportBalloonAnimations::StartMove() {
    Movement();
    _isLanding = false;
    // The figure shows only if a passenger has boarded since the last Release.
    if (_crowdFigure != nullptr) _crowdFigure->SetActive(_passengersAboard);
    // The lift starts one frame after the leg does.
    _startPending = true;
}

void TransportBalloonAnimations::Update() {
    if (!_startPending) return;
    _startPending = false;
    Fire("Start");
}

void TransportBalloonAnimations::RecievePassenger() {
    _passengersAboard = true;
    Fire("Recieve");
    if (_crowdFigure != nullptr) _crowdFigure->SetActive(true);
}

void TransportBalloonAnimations::Release() {
    auto* vehicle = ActivePassageComponent::FindAbove<TransportComponent>(transform());
    auto* body = vehicle ? vehicle->FerryBody() : nullptr;
    auto* places = body ? body->TransportPlacesController() : nullptr;
    // While places are still taken the boarding trigger plays and the figure stays as it is; with
    // no places taken, or none to be found, the figure is hidden.
    if (places != nullptr && places->CurrentCount() > 0) {
        Fire("Recieve");
    } else if (_crowdFigure != nullptr) {
        _crowdFigure->SetActive(false);
    }
    _passengersAboard = false;
}

void TransportBalloonAnimations::OnTimeScaleChanged(float currentTimeScale) {
    // A movement scale of 4 gives normal speed, and a scale of 1 gives a quarter of it.
    if (platform::Animator* a = AnimatorOf()) a->speed = currentTimeScale * 0.25f;
}

void TransportBalloonAnimations::OnRemainPath(const float& progress) {
    // Landing covers the path beyond 0.6: a progress of 0.8 puts the clip at 0.2 divided by
    // LANDING_BORDER.
    if (_isLanding || !(progress > 0.6f)) return;
    if (platform::Animator* a = AnimatorOf()) a->Play("Finish", (progress - 0.6f) / LANDING_BORDER);
}

void TransportWheelBoatAnimations::StartMove() {
    for (auto* w : _wheelAnimators)
        if (w) w->SetEnabled(true);
}

void TransportWheelBoatAnimations::StopMove() {
    for (auto* w : _wheelAnimators)
        if (w) w->SetEnabled(false);
}

void TransportWheelBoatAnimations::OnTimeScaleChanged(float currentTimeScale) {
    // Speed rises evenly from 1 at scale 0 to MAX_ANIMATION_TIME_SCALE at MAX_VELOCITY_TIME_SCALE,
    // then stays there; half that velocity limit gives the midpoint of the two speeds.
    const float speed =
        1.0f + (MAX_ANIMATION_TIME_SCALE - 1.0f) *
                   std::clamp(currentTimeScale / MAX_VELOCITY_TIME_SCALE, 0.0f, 1.0f);
    for (auto* w : _wheelAnimators)
        if (w) w->speed = speed;
}

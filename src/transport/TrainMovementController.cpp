// Train runs between stops.
#include "transport/TrainMovementController.h"

#include "platform/bezier_path.h"
#include "platform/object.h"
#include "platform/time.h"
#include "points/props/TrainPathComponent.h"

#include <algorithm>
#include <cmath>

// Drives a train along its path one leg at a time, cycling through Appear, Move and Disappear.
// InitializeWithPath must supply the path first; Move then picks the next target distance and the
// leg's duration, and Step advances the clock, maps it through the easing curve to a distance and
// places the train. A finished leg moves the state on before the callback runs, so a Move called
// from there starts the following leg.
void TrainMovementController::InitializeWithPath(TrainPathComponent* path) {
    if (!_isInitialized) Initialize();
    InitializeByInfo();
    _trainPathComponent = path;
    _currentState = TrainMovementState::Appear;
    _distanceTravelled = _startDistance = 0.0f;
    _isEventSent = false;
    Place();
    OnInitialized.Raise();
}

void TrainMovementController::Move(TransportCallback onComplete) {
    // The base gets no callback because Step runs the one kept in _onComplete.
    TransportMovementControllerBase::Move(nullptr);
    _onComplete = std::move(onComplete);
    _currentMoveTime = 0.0f;
    _isEventSent = false;
    if (_trainPathComponent == nullptr) return;
    // After the last stop the path's end; from there the train goes round to its start.
    if (_currentState == TrainMovementState::Appear) _distanceTravelled = 0.0f;
    _targetDistance = _trainPathComponent->GetNextTarget(_distanceTravelled);
    _startDistance = _distanceTravelled;
    // A duration of zero or less falls back to 1. With a duration of 10 and the default share of
    // 0.2, the Appear and Disappear legs take 2 each.
    const float duration = _targetMoveDuration > 0.0f ? _targetMoveDuration : 1.0f;
    _pathMoveDuration =
        _currentState == TrainMovementState::Move ? duration : duration * _appearRelativeDuration;
}

void TrainMovementController::Place() {
    if (_trainPathComponent == nullptr || _trainPathComponent->Path().IsEmpty()) return;
    const platform::BezierPath& path = _trainPathComponent->Path();
    transform().SetPosition(path.PointAtDistance(_distanceTravelled, platform::EndRule::Stop));
    transform().SetRotation(path.RotationAtDistance(_distanceTravelled, platform::EndRule::Stop));
}

void TrainMovementController::Update() {
    Step(platform::Time::deltaTime());
}

void TrainMovementController::Step(float dt) {
    if (!_isMoving || _trainPathComponent == nullptr) return;
    const float share = _pathMoveDuration > 0.0f ? _currentMoveTime / _pathMoveDuration : 1.0f;
    float e = _movementAnimationCurve.Evaluate(std::clamp(share, 0.0f, 1.0f));
    // Once the time is up the eased value is at least 1 whatever the curve gives, so the leg can
    // end. A non-finite value before that counts as 0 and holds the train at the leg's start.
    if (!std::isfinite(e) || share >= 1.0f)
        e = std::max(std::isfinite(e) ? e : 1.0f, share >= 1.0f ? 1.0f : 0.0f);
    // Raised once per Move leg; with the default share of 0.2 that is when the eased value reaches
    // 0.8.
    if (_currentState == TrainMovementState::Move && !_isEventSent &&
        e >= 1.0f - _appearRelativeDuration) {
        _isEventSent = true;
        OnOtherCanMove.Raise();
    }
    _currentMoveTime += dt * CurrentTimeScale();
    _distanceTravelled =
        _startDistance + (_targetDistance - _startDistance) * std::clamp(e, 0.0f, 1.0f);
    Place();
    if (_distanceTravelled < _targetDistance) return;
    _isMoving = false;
    _distanceTravelled = _targetDistance;
    // Appear, Move, Disappear, then Appear again for the next round.
    _currentState = _currentState == TrainMovementState::Appear ? TrainMovementState::Move
                    : _currentState == TrainMovementState::Move ? TrainMovementState::Disappear
                                                                : TrainMovementState::Appear;
    FinishMovement();
    // Emptied before the call, because the callback may call Move and store a new one.
    TransportCallback done = std::move(_onComplete);
    _onComplete = nullptr;
    if (done) done();
}

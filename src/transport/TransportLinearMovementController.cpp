// Straight legs with eased progress and end turns. A leg whose time is not a positive number
// ends in the frame it starts, at its target; a duration change keeps the share of the leg done.
#include "transport/TransportLinearMovementController.h"

#include "platform/object.h"
#include "platform/random.h"
#include "platform/time.h"
#include "transport/Pier.h"
#include "transport/PierTargetAreaComponent.h"
#include "transport/TransportComponent.h"
#include "transport/TransportDurationsComponent.h"

#include <algorithm>
#include <cmath>

namespace {
// Guards the divisions by a leg or turn time. Zero, negative, infinite and NaN values all give
// false, and callers then use a fixed share instead of dividing.
bool UsableTime(float t) {
    return std::isfinite(t) && t > 0.0f;
}
} // namespace

void TransportLinearMovementController::InitializeByInfo() {
    // Read before _legDuration and _durationsCount change below, because LegTime() is their
    // product and the old value is needed to rescale the elapsed time.
    const float oldD = LegTime();
    TransportMovementControllerBase::InitializeByInfo();
    _legDuration = _targetMoveDuration * _legRandom;
    float durationsCount = 1.0f;
    if (auto* durations = GetComponent<TransportDurationsComponent>()) {
        durationsCount = durations->MoveDurationsCount();
    }
    const float newD = durationsCount * _legDuration;
    // Share kept; an unknown old length keeps share 0.
    if (UsableTime(oldD) && UsableTime(newD)) {
        // With 4 s of a 10 s leg done and a new leg time of 5 s, 4 / 10 * 5 gives 2 s: still 40
        // percent, so an upgrade in mid-leg does not make the vehicle jump.
        _currentMoveTime = _currentMoveTime / oldD * newD;
    } else {
        _currentMoveTime = 0.0f;
    }
    _durationsCount = durationsCount;
}

void TransportLinearMovementController::SetTarget(Pier* pier) {
    // The base call runs this class's InitializeByInfo, which refreshes _targetMoveDuration and
    // _durationsCount but still uses the previous leg's random factor. That is why _legDuration is
    // worked out again after the new draw.
    TransportMovementControllerBase::SetTarget(pier);
    // A duration of 10 s with a durations count of 2 gives legs between 14 and 26 s.
    _legRandom = platform::Random::Range(0.7f, 1.3f);
    _legDuration = _targetMoveDuration * _legRandom;
    auto* area = pier ? pier->GetComponent<PierTargetAreaComponent>() : nullptr;
    if (area == nullptr) {
        // Without a target area the leg ends at the pier itself; without a pier the target is the
        // vehicle's own position, so it stays in place.
        _targetPoint = pier ? pier->transform().position() : transform().position();
        _isForwardMove = true;
    } else {
        _targetPoint = area->GetTargetPoint();
        _isForwardMove = !area->IsBackpath();
    }
    // The first pier given to a vehicle puts it somewhere along the leg instead of at its start:
    // up to 90 percent of the time is taken as already spent, and position and heading are set to
    // match. With an unusable leg time the share is 1 and the elapsed time 0.
    if (!_firstTargetDone && pier != nullptr) {
        _firstTargetDone = true;
        const platform::Vector3 from = pier->transform().position();
        const float d = LegTime();
        _currentMoveTime = UsableTime(d) ? platform::Random::Range(0.0f, 0.9f * d) : 0.0f;
        const float share = UsableTime(d) ? _currentMoveTime / d : 1.0f;
        transform().SetPosition(from + (_targetPoint - from) * _moveCurve.Evaluate(share));
        _startMovePosition = from;
        _isStartPositionSetted = true;
        const float yaw = YawToward(_targetPoint - from);
        transform().SetRotation(glm::angleAxis(yaw, platform::Vector3(0.0f, 1.0f, 0.0f)));
    }
}

void TransportLinearMovementController::Move(TransportCallback onComplete) {
    // Kept here because the base Move ignores its callback; Finish runs it when the leg ends.
    _onComplete = std::move(onComplete);
    _isMooring = false;
    // True for the leg that SetTarget began part-way, whose start point and elapsed time must
    // survive this call. Other legs start at time 0 from where the vehicle stands.
    const bool veryFirst = _isStartPositionSetted && _currentMoveTime > 0.0f && !_isMoving &&
                           _movementState == MovementState::Forward &&
                           _startMovePosition != transform().position();
    if (!veryFirst) {
        _currentMoveTime = 0.0f;
        _startMovePosition = transform().position();
    }
    _isStartPositionSetted = true;
    TransportMovementControllerBase::Move(nullptr);
}

float TransportLinearMovementController::PathСompleteness() const {
    const float d = LegTime();
    // Share of the time, not of the eased distance: 3 s of a 12 s leg is 0.25 whatever the curve
    // says. A leg without a usable time counts as complete.
    return UsableTime(d) ? std::clamp(_currentMoveTime / d, 0.0f, 1.0f) : 1.0f;
}

float TransportLinearMovementController::YawToward(platform::Vector3 direction) const {
    // With no horizontal direction there is no heading to work out, so the present one is kept.
    // Otherwise the yaw is in radians, 0 along +Z and about 1.57 along +X.
    if (direction.x == 0.0f && direction.z == 0.0f) {
        return glm::eulerAngles(transform().rotation()).y;
    }
    return std::atan2(direction.x, direction.z);
}

void TransportLinearMovementController::Update() {
    Step(platform::Time::deltaTime());
}

void TransportLinearMovementController::Finish() {
    // An end turn leads into the begin turn of the opposite direction, so the next Move starts
    // with the right turn.
    if (_movementState == MovementState::BackwardEndTurn) {
        _movementState = MovementState::ForwardBeginTurn;
    } else if (_movementState == MovementState::ForwardEndTurn) {
        _movementState = MovementState::BackwardBeginTurn;
    }
    FinishMovement();
    _isMoving = false;
    // The callback is moved out and the moving flag cleared before the call, because the callback
    // may start the next leg through Move, which sets both again. Clearing them afterwards would
    // wipe out that new leg.
    TransportCallback done = std::move(_onComplete);
    _onComplete = nullptr;
    if (done) done();
}

void TransportLinearMovementController::Step(float dt) {
    // Comes before the moving check, so a turn in progress goes on even when the vehicle is not
    // moving.
    if (_isMooring) StepTurn(dt);
    if (!_isMoving) return;
    const float d = LegTime();
    if (!UsableTime(d)) {
        transform().SetPosition(_targetPoint);
        _isMooring = false;
        Finish();
        return;
    }
    // Taken before the time advances, so the step after the time runs out is the one that places
    // the vehicle at share 1 and may finish the leg.
    const float f = _currentMoveTime / d;
    const float eased = _moveCurve.Evaluate(std::min(f, 1.0f));
    transform().SetPosition(_startMovePosition + (_targetPoint - _startMovePosition) * eased);
    _currentMoveTime += dt * CurrentTimeScale();
    // A leg whose time is up still waits for its turn to end; until then the vehicle stands at the
    // end of the curve and keeps turning.
    if (f >= 1.0f && !_isMooring) {
        Finish();
        return;
    }
    switch (_movementState) {
    case MovementState::ForwardBeginTurn:
        if (!_isMooring) {
            // The state changes before StartTurn, which reads it: in Forward the turn aims at the
            // heading of the new leg.
            _movementState = MovementState::Forward;
            StartTurn(-1.0f);
        }
        break;
    case MovementState::Backward:
        if (f >= TURN_AROUND_FACTOR && !_isMooring) {
            _movementState = MovementState::BackwardEndTurn;
            StartTurn(f);
        }
        break;
    case MovementState::Forward:
        if (f >= TURN_AROUND_FACTOR && !_isMooring) {
            _movementState = MovementState::ForwardEndTurn;
            StartTurn(f);
        }
        break;
    case MovementState::BackwardBeginTurn:
        // The turn is started in one step and the state moves on in the next, so StartTurn still
        // sees BackwardBeginTurn and adds a quarter turn.
        if (_isMooring) {
            _movementState = MovementState::Backward;
        } else {
            StartTurn(-1.0f);
        }
        break;
    default:
        break;
    }
    // Outside a turn the heading is held on the leg's direction; during a turn StepTurn owns the
    // rotation.
    if ((_movementState == MovementState::Forward || _movementState == MovementState::Backward) &&
        !_isMooring) {
        const float yaw = YawToward(_targetPoint - _startMovePosition);
        transform().SetRotation(glm::angleAxis(yaw, platform::Vector3(0.0f, 1.0f, 0.0f)));
    }
}

void TransportLinearMovementController::StartTurn(float factor) {
    _isMooring = true;
    const float d = LegTime();
    // The turn takes the rest of the leg after the factor: for a 10 s leg it starts at 6 s and
    // lasts 4 s.
    _turnTime = d - d * TURN_AROUND_FACTOR;
    // A turn noticed late is credited with the time it missed: at share 0.65 of a 10 s leg it
    // starts with 0.5 s elapsed. The begin turns pass -1 and start from 0.
    _turnElapsed = factor > 0.0f ? (factor - TURN_AROUND_FACTOR) * d : 0.0f;
    _turnFromYaw = glm::eulerAngles(transform().rotation()).y;
    if (_movementState == MovementState::BackwardEndTurn) {
        _turnToYaw = 0.0f;
    } else if (_movementState == MovementState::Forward) {
        _turnToYaw = YawToward(_targetPoint - _startMovePosition);
    } else {
        _turnToYaw = _turnFromYaw + 1.5707964f;
    }
}

void TransportLinearMovementController::StepTurn(float dt) {
    const float s = UsableTime(_turnTime) ? std::min(1.0f, _turnElapsed / _turnTime) : 1.0f;
    // Takes the shorter way round: from yaw 3.0 to -3.0 the plain difference is -6.0, but the
    // remainder is about 0.28.
    float delta = std::remainder(_turnToYaw - _turnFromYaw, 6.2831855f);
    const float yaw = _turnFromYaw + delta * s;
    transform().SetRotation(glm::angleAxis(yaw, platform::Vector3(0.0f, 1.0f, 0.0f)));
    _turnElapsed += dt * _currentTimeScale;
    if (s >= 1.0f) _isMooring = false;
}

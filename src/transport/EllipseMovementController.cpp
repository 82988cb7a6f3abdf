// Ellipse legs: spacing, start placement, stepping and arrival. A step that would carry the
// vehicle past the pier's angle ends the leg exactly there, so a long frame cannot skip a stop.
#include "transport/EllipseMovementController.h"

#include "platform/log.h"
#include "platform/object.h"
#include "platform/time.h"
#include "transport/ActivePassageComponent.h"
#include "transport/EllipsTrajectoryComponent.h"
#include "transport/Pier.h"
#include "transport/TransportComponent.h"

#include <algorithm>
#include <cmath>

namespace {
// Moves a vehicle as a single angle on an ellipse and derives position and heading from that
// angle. SetTarget fixes the end angle and Move resets the leg and keeps its callback; Step then
// advances the angle until Arrive puts it exactly on the end and reports. The step size is the
// idle speed scaled by the gap to the followed vehicle and by the passage's time scale. Angles are
// kept in [0, 2π), so a distance is a difference taken in the direction of travel and normalised
// again.
EllipseMovementController* ControllerOf(ITransport* transport) {
    auto* component = dynamic_cast<TransportComponent*>(transport);
    return component ? component->GetComponent<EllipseMovementController>() : nullptr;
}
} // namespace

void EllipseMovementController::Initialize() {
    TransportMovementControllerBase::Initialize();
    // The leader has to be known before the start angle is chosen, because that angle is measured
    // from it.
    SetNextFerry(_transport ? _transport->NextTransport() : nullptr);
    SetCurrentAlpha(_nextFerryMovementController ? StartAngleBehindLeader() : 3.0f);
}

// Places the vehicle _closeCoeffDistance behind its leader, or halfway to the follower when the
// gap is short. With the defaults the limit is about 2.594 rad. Counter-clockwise with the leader
// at 3.0, a follower at 1.0 leaves an arc of 2.0, so the start is 2.0; a follower at 0.0 leaves
// 3.0, so the start is about 0.906.
float EllipseMovementController::StartAngleBehindLeader() const {
    const float direction = _isClockwise ? -1.0f : 1.0f;
    const float leaderAlpha = _nextFerryMovementController->CurrentAlpha();
    // The vehicle that will follow this one: the one whose NextTransport is this vehicle.
    EllipseMovementController* follower = nullptr;
    if (_activePassageComponent != nullptr) {
        for (TransportComponent* t : _activePassageComponent->Transports()) {
            if (t == _transport || t->NextTransport() != _transport) continue;
            follower = t->GetComponent<EllipseMovementController>();
            break;
        }
    }
    float arc = TWO_PI;
    // In a ring of two the follower is the leader itself, so the whole ellipse counts as free.
    if (follower != nullptr && follower != _nextFerryMovementController && follower != this) {
        // Angle from the leader backwards (against travel) to the follower.
        arc = EllipseMath::Normalize(direction * (leaderAlpha - follower->CurrentAlpha()));
        // Equal angles normalise to 0, which here means a full lap and not a lack of room.
        if (arc <= 0.0f) arc = TWO_PI;
    }
    float behind = _closeCoeffDistance;
    if (arc < _closeCoeffDistance + _closeCoeffBorder) behind = arc * 0.5f;
    return EllipseMath::Normalize(leaderAlpha - direction * behind);
}

void EllipseMovementController::SetNextFerry(ITransport* next) {
    EllipseMovementController* controller = ControllerOf(next);
    // A vehicle that followed itself would measure a gap of 0 and, with the default border, never
    // move.
    _nextFerryMovementController = controller == this ? nullptr : controller;
}

void EllipseMovementController::OnNextTransportChanged(ITransport* next) {
    SetNextFerry(next);
}

void EllipseMovementController::InitializeByInfo() {
    TransportMovementControllerBase::InitializeByInfo();
    const float duration = _targetMoveDuration;
    // The negated comparison also catches NaN. Such a duration ends the leg in its first Step, so
    // it is never used as a divisor.
    _legEndsAtOnce = !(duration > 0.0f) || !std::isfinite(duration);
    // The duration is the time for half the ellipse at full speed: 10 seconds give 2π / 20, about
    // 0.314 rad per second.
    _idleAlphaVelocity =
        _legEndsAtOnce ? 0.0f : (_isClockwise ? -TWO_PI : TWO_PI) / (2.0f * duration);
}

void EllipseMovementController::SetCurrentAlpha(float alpha) {
    _currentAlpha = EllipseMath::Normalize(alpha);
    UpdatePosition();
}

void EllipseMovementController::SetTarget(Pier* pier) {
    TransportMovementControllerBase::SetTarget(pier);
    _ellipsTrajectoryComponent = pier ? pier->GetComponent<EllipsTrajectoryComponent>() : nullptr;
    if (_ellipsTrajectoryComponent == nullptr) {
        platform::Log::Errorf("transport", "pier '{}' has no EllipsTrajectoryComponent for '{}'",
                              pier ? pier->name() : std::string("<none>"), name());
        SetEnabled(false);
        return;
    }
    _endAlpha = _ellipsTrajectoryComponent->TargetAlpha();
    // The angle carries over to the new pier's ellipse, where the same angle can be a different
    // point.
    UpdatePosition();
}

void EllipseMovementController::Move(TransportCallback onComplete) {
    // The base gets no callback because this class keeps it and calls it from Arrive.
    TransportMovementControllerBase::Move(nullptr);
    _currentMoveTime = 0.0f;
    _onComplete = std::move(onComplete);
    _travelledAlpha = 0.0f;
    _lastFrameAlpha = _currentAlpha;
    _isMooring = false;
}

// From 1.0 to 5.0 this is 4.0 counter-clockwise but about 2.283 clockwise. Standing on the end
// angle gives 0 and not a full lap, so a leg to the same pier ends in its first step.
float EllipseMovementController::ArcLeft() const {
    const float diff = _isClockwise ? _currentAlpha - _endAlpha : _endAlpha - _currentAlpha;
    return EllipseMath::Normalize(diff);
}

float EllipseMovementController::CalculateRelativeVelocityCoeff() const {
    if (_nextFerryMovementController == nullptr) return 1.0f;
    const float other = _nextFerryMovementController->CurrentAlpha();
    const float gap =
        EllipseMath::Normalize(_isClockwise ? _currentAlpha - other : other - _currentAlpha);
    if (!(_closeCoeffDistance > 0.0f)) return gap > _closeCoeffBorder ? 1.0f : 0.0f;
    // With the defaults a gap of 1.5 rad gives (1.5 - 0.5) / 2.094, about 0.48 of full speed.
    return std::clamp((gap - _closeCoeffBorder) / _closeCoeffDistance, 0.0f, 1.0f);
}

void EllipseMovementController::Update() {
    Step(platform::Time::deltaTime());
}

void EllipseMovementController::Step(float dt) {
    // The blend runs on its own, also when no leg is under way.
    if (_isRotating) {
        _rotationTime += dt * CurrentTimeScale();
        const float s =
            _rotationDuration > 0.0f ? std::min(1.0f, _rotationTime / _rotationDuration) : 1.0f;
        const platform::Vector3 e = _rotationFrom + (_rotationTo - _rotationFrom) * s;
        transform().SetRotation(platform::Quaternion(glm::radians(e)));
        if (s >= 1.0f) {
            _isRotating = false;
            // Moved out and cleared before the call, because the callback may start another
            // rotation whose own callback must not be wiped.
            TransportCallback done = std::move(_onRotationComplete);
            _onRotationComplete = nullptr;
            if (done) done();
        }
    }
    if (!_isMoving && !_isMooring) return;
    _currentMoveTime += dt;
    const float arcLeft = ArcLeft();
    if (_legEndsAtOnce) {
        _travelledAlpha += _isClockwise ? -arcLeft : arcLeft;
        Arrive();
        return;
    }
    const float k = CalculateRelativeVelocityCoeff();
    float delta = k * dt * _idleAlphaVelocity * CurrentTimeScale();
    if (!std::isfinite(delta)) delta = 0.0f;
    // This has to be tested before the angle moves. With 0.1 rad left and a step of 0.15, ArcLeft
    // would afterwards read about 6.23 and the vehicle would go round again.
    if (std::fabs(delta) >= arcLeft) {
        _travelledAlpha += _isClockwise ? -arcLeft : arcLeft;
        Arrive();
        return;
    }
    _travelledAlpha += delta;
    _currentAlpha = EllipseMath::Normalize(_currentAlpha + delta);
    if (_isMoving && ArcLeft() < RELATIVE_ALPHA_BORDER) {
        // Close enough: the rest of the leg is the mooring.
        _isMoving = false;
        _isMooring = true;
    }
    UpdatePosition();
    // Runs after UpdatePosition so that an override can replace the heading just set, as the
    // balloons do to stay upright.
    AfterStep();
    _lastFrameAlpha = _currentAlpha;
}

// The flags are cleared before AfterStep because the balloon override reads them to tell an
// arrival. The callback comes last and is moved out first, so it can begin the next leg at once
// without its new callback being lost.
void EllipseMovementController::Arrive() {
    _currentAlpha = _endAlpha;
    _isMoving = false;
    _isMooring = false;
    UpdatePosition();
    AfterStep();
    _lastFrameAlpha = _currentAlpha;
    FinishMovement();
    TransportCallback done = std::move(_onComplete);
    _onComplete = nullptr;
    if (done) done();
}

void EllipseMovementController::UpdatePosition() {
    const EllipsTrajectoryComponent* trajectory = _ellipsTrajectoryComponent;
    if (trajectory == nullptr && _transport != nullptr) {
        // Before the first target: any pier of the set describes the ellipse.
        for (Pier* p : _transport->Pierces()) {
            if (p == nullptr) continue;
            if ((trajectory = p->GetComponent<EllipsTrajectoryComponent>()) != nullptr) break;
        }
    }
    if (trajectory == nullptr) return;
    const Ellipse& ellipse = trajectory->GetEllipse();
    const platform::Vector3 p = ellipse.PointAt(_currentAlpha);
    // The heading is the direction to a point slightly further along in the direction of travel.
    const float ahead =
        _currentAlpha + (_isClockwise ? -DIRECTION_ANALYSE_DELTA : DIRECTION_ANALYSE_DELTA);
    const platform::Vector3 dir = ellipse.PointAt(ahead) - p;
    transform().SetPosition(p);
    // When both points coincide on the ground plane, as with zero radii, there is no direction and
    // the former rotation stays.
    if (dir.x != 0.0f || dir.z != 0.0f) {
        const float yaw = std::atan2(dir.x, dir.z);
        transform().SetRotation(glm::angleAxis(yaw, platform::Vector3(0.0f, 1.0f, 0.0f)));
    }
}

// Blends each Euler angle in a straight line, so a turn from 0 to 270 degrees passes 135 and does
// not take the shorter way back. A duration that is not above 0 applies the rotation and calls the
// callback before returning.
void EllipseMovementController::SetRotation(float duration, platform::Vector3 eulerAngles,
                                            TransportCallback onComplete) {
    if (!(duration > 0.0f)) {
        transform().SetRotation(platform::Quaternion(glm::radians(eulerAngles)));
        if (onComplete) onComplete();
        return;
    }
    _rotationFrom = glm::degrees(glm::eulerAngles(transform().rotation()));
    _rotationTo = eulerAngles;
    _rotationTime = 0.0f;
    _rotationDuration = duration;
    _onRotationComplete = std::move(onComplete);
    _isRotating = true;
}

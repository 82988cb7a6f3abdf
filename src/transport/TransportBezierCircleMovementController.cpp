// Circular-path legs. Marks are kept in [0, L) so a pier at the ring's end is reachable, and
// the speed profile runs on the leg's own clock: a leg that wraps past the path's end keeps
// the same trapezoid, arrives once, on time, and never outruns its linear speed.
#include "transport/TransportBezierCircleMovementController.h"

#include "platform/bezier_path.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/time.h"
#include "transport/ActivePassageComponent.h"
#include "transport/BezierPathComponent.h"
#include "transport/Pier.h"
#include "transport/PierBezierTrajectoryComponent.h"
#include "transport/TransportComponent.h"

#include <algorithm>
#include <cmath>

namespace {
// Drives a vehicle round a closed path one leg at a time. SetTarget turns the pier's mark and the
// leg's duration into a speed profile, Move resets the leg's counters and stores the callback, and
// Step then advances a profile clock and places the vehicle by the distance that clock has gained.
// SetTarget has to come before Move, which computes no leg of its own. Vehicles affect one another
// only by reading the _distanceTravelled of the one they follow, which slows or stops their clock.
// Arrive ends the leg on the exact mark and runs the callback.
TransportBezierCircleMovementController* CircleControllerOf(ITransport* transport) {
    auto* component = dynamic_cast<TransportComponent*>(transport);
    return component ? component->GetComponent<TransportBezierCircleMovementController>() : nullptr;
}
} // namespace

void TransportBezierCircleMovementController::Initialize() {
    TransportMovementControllerBase::Initialize();
    // The leader must be known before the vehicle is placed, because the starting spot is measured
    // back from it. A vehicle with no leader starts a third of the way round.
    Follow(_transport ? _transport->NextTransport() : nullptr);
    _path = FindPath();
    if (_path == nullptr) {
        platform::Log::Errorf("transport", "'{}' on '{}': the passage has no closed path", name(),
                              _activePassageComponent ? _activePassageComponent->PassageId()
                                                      : std::string());
        return;
    }
    const float L = _path->Length();
    _travelledFromStart = L / 3.0f;
    PlaceAt(_nextBezierMovementController ? StartDistanceBehindLeader() : L / 3.0f);
}

// Takes the first closed, non-empty path under the passage. The result points into that component,
// so the component has to outlive this controller's use of it.
const platform::BezierPath* TransportBezierCircleMovementController::FindPath() {
    if (_activePassageComponent == nullptr) return nullptr;
    for (BezierPathComponent* p :
         _activePassageComponent->gameObject().GetComponentsInChildren<BezierPathComponent>(true)) {
        if (p->Path().IsClosed() && !p->Path().IsEmpty()) return &p->Path();
    }
    return nullptr;
}

// Picks a starting mark behind the leader without landing on the vehicle already there. With L =
// 90, the leader at 0 and the follower at 60, the gap is -60 + 90 = 30, so the offset is min(30,
// 15) = 15 and the mark is -15, wrapped to 75. Needs both a path and a leader, which Initialize
// checks.
float TransportBezierCircleMovementController::StartDistanceBehindLeader() const {
    const float L = _path->Length();
    const float leader = _nextBezierMovementController->_distanceTravelled;
    // The vehicle that will follow this one: the one whose NextTransport is this vehicle.
    const TransportBezierCircleMovementController* follower = nullptr;
    if (_activePassageComponent != nullptr) {
        for (TransportComponent* t : _activePassageComponent->Transports()) {
            if (t == _transport || t->NextTransport() != _transport) continue;
            follower = t->GetComponent<TransportBezierCircleMovementController>();
            break;
        }
    }
    float gap = L;
    // With two vehicles the leader may also be the follower; the gap then stays the whole ring and
    // a third of it is used.
    if (follower != nullptr && follower != this && follower != _nextBezierMovementController) {
        gap = leader - follower->_distanceTravelled;
        if (gap <= 0.0f) gap += L;
    }
    // A third of the ring while there is room, else the middle of the gap, so a fourth vehicle
    // does not land on the first.
    return NormalizeMark(leader - std::min(L / 3.0f, gap * 0.5f));
}

void TransportBezierCircleMovementController::Follow(ITransport* next) {
    TransportBezierCircleMovementController* c = CircleControllerOf(next);
    // A vehicle must not follow itself: its gap would be 0, the spacing factor 0, and it would
    // never move.
    _nextBezierMovementController = c == this ? nullptr : c;
}

void TransportBezierCircleMovementController::OnNextTransportChanged(ITransport* next) {
    Follow(next);
}

// Wraps any mark into [0, L): with L = 90, -15 becomes 75 and 90 becomes 0. A missing path, a zero
// length or a non-finite mark gives 0.
float TransportBezierCircleMovementController::NormalizeMark(float mark) const {
    if (_path == nullptr || !(_path->Length() > 0.0f) || !std::isfinite(mark)) return 0.0f;
    const float L = _path->Length();
    float m = std::fmod(mark, L);
    if (m < 0.0f) m += L;
    // Adding L to a tiny negative remainder can round up to L itself, which is outside the range.
    return m >= L ? 0.0f : m;
}

// Plans the leg from the vehicle's present mark forward to the pier's. For a leg of 80 in 10
// seconds, a = 2 and m = 6, so the acceleration is 80 / (4 + 12) = 5 and the linear velocity 10.
// The vehicle covers 10 units speeding up, 60 at full speed and 10 braking.
void TransportBezierCircleMovementController::SetTarget(Pier* pier) {
    TransportMovementControllerBase::SetTarget(pier);
    auto* trajectory = pier ? pier->GetComponent<PierBezierTrajectoryComponent>() : nullptr;
    if (trajectory == nullptr || _path == nullptr) {
        platform::Log::Errorf("transport", "'{}' on '{}': pier '{}' has no mark on a path", name(),
                              _activePassageComponent ? _activePassageComponent->PassageId()
                                                      : std::string(),
                              pier ? pier->name() : std::string("<none>"));
        // With a path present, a zero length makes the next moving Step finish the leg at once
        // instead of running the old profile.
        _trajectoryLength = 0.0f;
        return;
    }
    const float L = _path->Length();
    _targetPathDistance = NormalizeMark(trajectory->TargetPathDistance());
    const float current = NormalizeMark(_distanceTravelled);
    _checkWithReset = _targetPathDistance < current;
    // From where the vehicle stands; once it has arrived somewhere that is the previous pier's
    // mark, which is the leg the template describes.
    float leg = _targetPathDistance - current;
    // Travel is forward only, so a mark behind the vehicle is reached past the path's end: from 90
    // to 20 with L = 100 is -70 + 100 = 30. Equal marks give a leg of 0.
    if (leg < 0.0f) leg += L;
    _trajectoryLength = leg;
    const float T = _targetMoveDuration;
    _legDuration = (T > 0.0f && std::isfinite(T)) ? T : 0.0f;
    _speed = _legDuration > 0.0f ? leg / _legDuration : 0.0f;
    const float a = ACCELERATION_PERCENT_TIME * _legDuration;
    const float m = _legDuration - 2.0f * a;
    _accelerationDuration = a;
    _linearMoveDuration = m;
    _acceleration = (a > 0.0f) ? leg / (a * a + a * m) : 0.0f;
    _linearVelocity = _acceleration * a;
    // The borders are counted back from the target and are not wrapped. In the example above they
    // lie 10 and 70 before it, so on a leg that crosses the path's end the start border can be
    // negative.
    _linearEndBorder = _targetPathDistance - (leg - _acceleration * a * m) * 0.5f;
    _linearStartBorder = _linearEndBorder - _acceleration * a * m;
    _accelerationTime = 0.0f;
    PlaceAt(_distanceTravelled);
}

void TransportBezierCircleMovementController::Move(TransportCallback onComplete) {
    _travelledFromStart = 0.0f;
    _moveDuration = 0.0f;
    _profileTime = 0.0f;
    _onComplete = std::move(onComplete);
    // The base gets no callback because Arrive runs the one kept here.
    TransportMovementControllerBase::Move(nullptr);
}

float TransportBezierCircleMovementController::PathСompleteness() const {
    return _trajectoryLength > 0.0f ? _travelledFromStart / _trajectoryLength : 0.0f;
}

// Integrates the trapezoid up to time t. In the example of SetTarget, t = 1 gives 2.5, t = 5 gives
// 10 + 10 * 3 = 40, and t = 9 gives 10 + 60 + 10 - 2.5 = 77.5. The final minimum keeps rounding
// from passing the leg's length.
float TransportBezierCircleMovementController::ProfileDistance(float t) const {
    const float a = _accelerationDuration;
    const float m = _linearMoveDuration;
    const float alpha = _acceleration;
    if (t <= 0.0f) return 0.0f;
    if (t < a) return 0.5f * alpha * t * t;
    const float s1 = 0.5f * alpha * a * a;
    if (t < a + m) return s1 + _linearVelocity * (t - a);
    const float tb = std::min(t - a - m, a);
    return std::min(_trajectoryLength,
                    s1 + _linearVelocity * m + _linearVelocity * tb - 0.5f * alpha * tb * tb);
}

float TransportBezierCircleMovementController::ProfileVelocity() const {
    const float a = _accelerationDuration;
    const float m = _linearMoveDuration;
    const float t = _profileTime;
    if (t < a) return _acceleration * t;
    if (t < a + m) return _linearVelocity;
    return std::max(0.0f, _linearVelocity - _acceleration * (t - a - m));
}

float TransportBezierCircleMovementController::GapToFollowed() const {
    const float L = _path ? _path->Length() : 0.0f;
    if (_nextBezierMovementController == nullptr || _path == nullptr) return L;
    float gap = _nextBezierMovementController->_distanceTravelled - _distanceTravelled;
    // The leader may already have passed the path's end: 5 - 90 = -85 becomes 15 with L = 100.
    if (gap < 0.0f) gap += L;
    return gap;
}

float TransportBezierCircleMovementController::CloseVelocityCoeff() const {
    if (_nextBezierMovementController == nullptr) return 1.0f;
    const float gap = GapToFollowed();
    if (gap < _minFollowGap) return 0.0f;
    return 0.1f + 0.9f * std::clamp((gap - FOLLOW_SLOW_GAP) / FOLLOW_FULL_SPEED_SPAN, 0.0f, 1.0f);
}

void TransportBezierCircleMovementController::PlaceAt(float distance) {
    if (_path == nullptr) return;
    _distanceTravelled = NormalizeMark(distance);
    transform().SetPosition(_path->PointAtDistance(_distanceTravelled, platform::EndRule::Loop));
    transform().SetRotation(_path->RotationAtDistance(_distanceTravelled, platform::EndRule::Loop));
}

void TransportBezierCircleMovementController::Update() {
    Step(platform::Time::deltaTime());
}

void TransportBezierCircleMovementController::Step(float dt) {
    // Runs before the movement check so that a requested rotation also advances while the vehicle
    // is parked.
    StepRotation(dt);
    if (!_isMoving || _path == nullptr) return;
    _moveDuration += dt;
    // Without a duration or a length there is no profile to run, so the rest of the leg is covered
    // in one step.
    if (_legDuration <= 0.0f || _trajectoryLength <= 0.0f) {
        PlaceAt(_distanceTravelled + (_trajectoryLength - _travelledFromStart));
        _travelledFromStart = _trajectoryLength;
        Arrive();
        return;
    }
    const float k = CloseVelocityCoeff();
    float advance = dt * CurrentTimeScale() * k;
    // A bad time scale must not turn the clock back or leave NaN in it, since every later position
    // is derived from it.
    if (!std::isfinite(advance) || advance < 0.0f) advance = 0.0f;
    _profileTime = std::min(_legDuration, _profileTime + advance);
    _accelerationTime = _profileTime;
    const float s =
        _profileTime >= _legDuration ? _trajectoryLength : ProfileDistance(_profileTime);
    // Moving by the difference between profile distances keeps the total tied to the clock, so
    // frame-sized errors don't add up.
    const float step = std::max(0.0f, s - _travelledFromStart);
    _travelledFromStart += step;
    const float L = _path->Length();
    float d = _distanceTravelled + step;
    // One subtraction is enough: both the mark and the step are shorter than L.
    if (d >= L) {
        d -= L;
        _checkWithReset = false;
    }
    PlaceAt(d);
    if (_travelledFromStart >= _trajectoryLength) {
        Arrive();
        return;
    }
    // Not reached on the arriving step, so listeners never receive 0 and must learn of the arrival
    // another way.
    OnRemainDistanceChanged.Raise(_trajectoryLength - _travelledFromStart);
}

void TransportBezierCircleMovementController::Arrive() {
    // Exactly on the mark, whatever rounding the steps left.
    PlaceAt(_targetPathDistance);
    _checkWithReset = false;
    _isMoving = false;
    // The callback is moved out and the state cleared before it runs, so a callback that sets up
    // the next leg does not have its own new callback wiped.
    TransportCallback done = std::move(_onComplete);
    _onComplete = nullptr;
    if (done) done();
    FinishMovement();
}

void TransportBezierCircleMovementController::StepRotation(float dt) {
    if (!_isRotating) return;
    _rotationTime += dt * CurrentTimeScale();
    const float s =
        _rotationDuration > 0.0f ? std::min(1.0f, _rotationTime / _rotationDuration) : 1.0f;
    const platform::Vector3 e = _rotationFrom + (_rotationTo - _rotationFrom) * s;
    transform().SetRotation(platform::Quaternion(glm::radians(e)));
    if (s >= 1.0f) {
        _isRotating = false;
        TransportCallback done = std::move(_onRotationComplete);
        _onRotationComplete = nullptr;
        if (done) done();
    }
}

void TransportBezierCircleMovementController::SetRotation(float duration,
                                                          platform::Vector3 eulerAngles,
                                                          TransportCallback onComplete) {
    // Written as a negated comparison so that NaN also takes this branch. The callback then runs
    // before SetRotation returns.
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

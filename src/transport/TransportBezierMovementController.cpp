// Pool-path legs, the head-on rule and the turn about at the ends.
#include "transport/TransportBezierMovementController.h"

#include "platform/bezier_path.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/random.h"
#include "platform/time.h"
#include "transport/ActivePassageComponent.h"
#include "transport/BezierPathComponent.h"
#include "transport/BezierPathController.h"
#include "transport/TransportComponent.h"

#include <cmath>

namespace {

// Moves vehicles back and forth over paths taken from a pool. SetTarget picks a path and, except
// on the first call, starts a turn that FrameStep plays out before raising OnReadyToMove; Move
// then stores the callback, and FixedStep covers the distance until the end is reached, where it
// flips the direction for the next SetTarget. _isTurningAround keeps the two steps apart: no
// distance is covered during a turn. Before each move CloseVelocityCoeff looks at vehicles of the
// same type and answers go or wait.
float YawOf(const platform::Quaternion& q) {
    const platform::Vector3 f = q * platform::Vector3(0.0f, 0.0f, 1.0f);
    return glm::degrees(std::atan2(f.x, f.z));
}

// Gives the signed turn of at most 180 degrees: from 350 to 10 the raw -340 becomes 20, and from
// 10 to 350 the raw 340 becomes -20.
float ShortestDelta(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

} // namespace

void TransportBezierMovementController::Initialize() {
    TransportMovementControllerBase::Initialize();
    if (_activePassageComponent != nullptr) {
        _pool = _activePassageComponent->gameObject().GetComponentInChildren<BezierPathController>(
            true);
        _activePassageComponent->OnTransportCreated.Add(
            this, &TransportBezierMovementController::OnTransportCreated);
    }
    // Picks up the vehicles that already exist; those created later arrive through the event
    // subscribed to above.
    RefreshSameTransports();
}

void TransportBezierMovementController::Deinitialize() {
    // Unsubscribes while the passage pointer is still at hand; otherwise the passage would go on
    // calling a vehicle that has been shut down.
    if (_activePassageComponent != nullptr) {
        _activePassageComponent->OnTransportCreated.Remove(
            this, &TransportBezierMovementController::OnTransportCreated);
    }
    TransportMovementControllerBase::Deinitialize();
}

void TransportBezierMovementController::OnTransportCreated(TransportComponent* const& created) {
    (void)created;
    RefreshSameTransports();
}

// Rebuilds the list from nothing, so repeated calls add no duplicates. The vehicle itself is left
// out, or it would find itself at distance 0.
void TransportBezierMovementController::RefreshSameTransports() {
    _sameTransports.clear();
    if (_activePassageComponent == nullptr || _transport == nullptr) return;
    for (TransportComponent* t : _activePassageComponent->Transports()) {
        if (t == _transport || t->GetTransportType() != _transport->GetTransportType()) continue;
        if (auto* c = t->GetComponent<TransportBezierMovementController>())
            _sameTransports.push_back(c);
    }
}

std::uint64_t TransportBezierMovementController::Order() const {
    return gameObject().CreationIndex();
}

// The pier goes only to the base class; the route is whatever path the pool offers. The sign of
// _speed carries the direction: 100 units in 20 seconds give 5 forward and -5 backward.
void TransportBezierMovementController::SetTarget(Pier* pier) {
    TransportMovementControllerBase::SetTarget(pier);
    _path = _pool ? _pool->GetAvailablePath(_transport) : nullptr;
    if (_path == nullptr || _path->Path().IsEmpty()) {
        // Logged once per vehicle, as the flag is not reset when a later call finds a path.
        if (!_reportedNoPath) {
            platform::Log::Errorf(
                "transport", "'{}' on '{}': no free path in the passage's pool", name(),
                _activePassageComponent ? _activePassageComponent->PassageId() : std::string());
            _reportedNoPath = true;
        }
        // A null path makes FixedStep return early, so the vehicle stands still.
        _path = nullptr;
        return;
    }
    const float L = _path->Path().Length();
    // FixedStep has already flipped the direction at the last end, so a forward leg starts at 0
    // and a backward one at L.
    _distanceTravelled = _isForwardDirection ? 0.0f : L;
    if (_isPositionSetted) {
        _isTurningAround = true;
        platform::Quaternion q =
            _path->Path().RotationAtDistance(_distanceTravelled, platform::EndRule::Stop);
        float target = YawOf(q) + (_isForwardDirection ? 0.0f : 180.0f);
        TurnAround(platform::Vector3(0.0f, target, 0.0f), [this] { OnReadyToMove.Raise(this); });
    } else {
        // The first leg has no turn and does not raise OnReadyToMove. The vehicle is put at a
        // random spot heading back to the start: with L = 100, somewhere from 50 to 90.
        _isForwardDirection = false;
        _distanceTravelled = L - L * platform::Random::Range(0.1f, 0.5f);
        _isPositionSetted = true;
        _isTurningAround = false;
        PlaceAt(_distanceTravelled);
    }
    const float T = _targetMoveDuration > 0.0f ? _targetMoveDuration : 1.0f;
    _speed = (_isForwardDirection ? 1.0f : -1.0f) * L / T;
}

void TransportBezierMovementController::Move(TransportCallback onComplete) {
    TransportMovementControllerBase::Move(nullptr);
    _onComplete = std::move(onComplete);
    // For its first two seconds a leg ignores vehicles ahead, so one that stands near the start
    // cannot hold it there.
    _isImmune = true;
    _immuneLeft = IMMUNE_DURATION;
}

// Only sets up the turn; FrameStep plays it. Pass a callback, because FrameStep advances a turn
// only while one is stored.
void TransportBezierMovementController::TurnAround(platform::Vector3 eulerAngles,
                                                   TransportCallback onComplete) {
    _isTurningAround = true;
    _turnElapsed = 0.0f;
    _turnFromYaw = YawOf(transform().rotation());
    _lastYaw = _turnFromYaw;
    _turnToYaw = eulerAngles.y;
    _onTurned = std::move(onComplete);
}

bool TransportBezierMovementController::CheckTransport(
    const TransportBezierMovementController& other) const {
    const platform::Vector3 to = other.transform().position() - transform().position();
    const float distance = glm::length(to);
    if (distance > CHECK_DISTANCE) return true;
    // At the same spot there is no direction to normalise, so creation order decides and exactly
    // one of the two sees the other as ahead.
    if (distance < 1e-4f) return other.Order() > Order(); // the lower index counts as ahead
    const platform::Vector3 forward = transform().rotation() * platform::Vector3(0, 0, 1);
    // A dot product above 0.75 means within about 41 degrees of the heading.
    return !(glm::dot(to / distance, forward) > AHEAD_DOT);
}

// One blocker that does not release this vehicle is enough to make it wait. If vehicles 3 and 7
// meet head-on, 3 is released because 3 < 7, and 7 waits. If 3 merely follows 7, then 7 does not
// see it ahead, the head-on rule does not apply and 3 waits.
float TransportBezierMovementController::CloseVelocityCoeff() {
    if (_sameTransports.empty()) {
        _isMovingAvailable = true;
        _targetRelativeCoeff = 1.0f;
        return 1.0f;
    }
    // Every vehicle ahead must let this one go under the head-on rule against that same
    // vehicle; one released pair does not overrule another vehicle still blocking.
    bool available = true;
    // World position and heading once per step; each lookup walks the parents.
    const platform::Vector3 here = transform().position();
    const platform::Vector3 forward = transform().rotation() * platform::Vector3(0, 0, 1);
    for (TransportBezierMovementController* other : _sameTransports) {
        if (other == nullptr || !other->IsAlive()) continue;
        const platform::Vector3 to = other->transform().position() - here;
        const float distance = glm::length(to);
        if (distance > CHECK_DISTANCE) continue;
        bool blocks;
        if (distance < 1e-4f) {
            dot = 1.0f;
            blocks = other->Order() < Order();
        } else {
            dot = glm::dot(to / distance, forward);
            // The comparison of dot with itself is false only for NaN, so a vehicle whose position
            // cannot be judged counts as blocking.
            blocks = dot > AHEAD_DOT || !(dot == dot);
        }
        if (!blocks) continue;
        bool released = _isImmune;
        if (!released && !other->CheckTransport(*this)) {
            // Head-on: the older vehicle goes, unless the other cannot give way now.
            released = Order() < other->Order() && !other->_isBusy && !other->_isTurningAround &&
                       !other->_isImmune;
        }
        available = available && released;
    }
    _isMovingAvailable = available;
    _targetRelativeCoeff = available ? 1.0f : 0.0f;
    // _isResolvedMoving lets the vehicle go although it is blocked, while _isMovingAvailable still
    // reports the block.
    return (_isMovingAvailable || _isResolvedMoving) ? 1.0f : 0.0f;
}

void TransportBezierMovementController::PlaceAt(float distance) {
    if (_path == nullptr) return;
    const platform::BezierPath& path = _path->Path();
    transform().SetPosition(path.PointAtDistance(distance, platform::EndRule::Stop));
    platform::Quaternion q = path.RotationAtDistance(distance, platform::EndRule::Stop);
    if (!_isForwardDirection) {
        // The path's rotation faces its forward direction, so a vehicle running backward is turned
        // half a circle about the vertical axis.
        q = glm::angleAxis(3.14159265f, platform::Vector3(0.0f, 1.0f, 0.0f)) * q;
    }
    transform().SetRotation(q);
}

void TransportBezierMovementController::FixedUpdate() {
    FixedStep(platform::Time::fixedDeltaTime());
}

void TransportBezierMovementController::Update() {
    FrameStep(platform::Time::unscaledDeltaTime());
}

void TransportBezierMovementController::FrameStep(float unscaledDt) {
    if (_isImmune) {
        // Immunity runs on game time and the turn below on unscaled time, so a changed game speed
        // affects only the first.
        _immuneLeft -= platform::Time::deltaTime();
        if (_immuneLeft <= 0.0f) _isImmune = false;
    }
    if (!_isTurningAround || _onTurned == nullptr) return;
    _turnElapsed += unscaledDt;
    const float share = std::min(1.0f, _turnElapsed / TURN_AROUND_DURATION);
    // Interpolates along the short way: from 350 to 10, a quarter of the turn gives 350 + 20 *
    // 0.25 = 355. The yaw may pass 360, which keeps the differences sent to OnRotated continuous.
    const float yaw = _turnFromYaw + ShortestDelta(_turnFromYaw, _turnToYaw) * share;
    transform().SetRotation(glm::angleAxis(glm::radians(yaw), platform::Vector3(0, 1, 0)));
    OnRotated.Raise(_lastYaw - yaw);
    _lastYaw = yaw;
    if (share >= 1.0f) {
        _isTurningAround = false;
        // Until now only the yaw has changed; this puts the vehicle at the new leg's start with
        // the path's full rotation.
        if (_path != nullptr) PlaceAt(_distanceTravelled);
        // Emptied before the call, so the callback can start another turn without losing its own
        // callback.
        TransportCallback done = std::move(_onTurned);
        _onTurned = nullptr;
        if (done) done();
    }
}

void TransportBezierMovementController::FixedStep(float fixedDt) {
    if (!_isMoving || _isTurningAround || _path == nullptr) return;
    const float k = CloseVelocityCoeff();
    _relativeCoeff = k;
    const float L = _path->Path().Length();
    float step = _speed * fixedDt * CurrentTimeScale() * k;
    // One non-finite step would spoil _distanceTravelled for good, so it is dropped.
    if (!std::isfinite(step)) step = 0.0f;
    _distanceTravelled += step;
    PlaceAt(_distanceTravelled);
    const bool ended = _isForwardDirection ? _distanceTravelled >= L : _distanceTravelled <= 0.0f;
    if (!ended) return;
    _distanceTravelled = _isForwardDirection ? L : 0.0f;
    // The direction and _isMoving change before the callback, because the callback may call
    // SetTarget and Move at once, and SetTarget picks the starting end from the direction.
    _isForwardDirection = !_isForwardDirection;
    _isMoving = false;
    TransportCallback done = std::move(_onComplete);
    _onComplete = nullptr;
    if (done) done();
}

// Single-path legs and their spacing.
#include "transport/TransportSingleBezierMovementController.h"

#include "platform/bezier_path.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/random.h"
#include "transport/ActivePassageComponent.h"
#include "transport/BezierPathComponent.h"
#include "transport/Pier.h"
#include "transport/TransportComponent.h"

#include <algorithm>
#include <cmath>

// Drives a vehicle along the one path of its target pier and holds it back while a vehicle of the
// same type is close ahead. SetTarget picks the path and the speed, Move stores the completion
// callback, and Step advances the distance travelled until the path ends. Before moving, Step asks
// CloseVelocityCoeff whether to go or wait and eases the speed factor towards that answer. The
// list of neighbours is rebuilt at set-up and whenever the passage creates a transport.
void TransportSingleBezierMovementController::Initialize() {
    TransportMovementControllerBase::Initialize();
    if (_activePassageComponent != nullptr) {
        _activePassageComponent->OnTransportCreated.Add(
            this, &TransportSingleBezierMovementController::OnTransportCreated);
    }
    RefreshSameTransports();
}

void TransportSingleBezierMovementController::Deinitialize() {
    if (_activePassageComponent != nullptr) {
        _activePassageComponent->OnTransportCreated.Remove(
            this, &TransportSingleBezierMovementController::OnTransportCreated);
    }
    TransportMovementControllerBase::Deinitialize();
}

void TransportSingleBezierMovementController::OnTransportCreated(TransportComponent* const&) {
    RefreshSameTransports();
}

// Built from scratch each time, so repeated calls leave no duplicates. The vehicle itself, other
// types and transports without this controller are left out. With no passage or transport the list
// stays empty and nothing blocks the vehicle.
void TransportSingleBezierMovementController::RefreshSameTransports() {
    _sameTransports.clear();
    if (_activePassageComponent == nullptr || _transport == nullptr) return;
    for (TransportComponent* t : _activePassageComponent->Transports()) {
        if (t == _transport || t->GetTransportType() != _transport->GetTransportType()) continue;
        if (auto* c = t->GetComponent<TransportSingleBezierMovementController>())
            _sameTransports.push_back(c);
    }
}

// Serves as the age of a vehicle: the lower index counts as older and wins when two would
// otherwise wait for each other.
std::uint64_t TransportSingleBezierMovementController::Order() const {
    return gameObject().CreationIndex();
}

void TransportSingleBezierMovementController::SetTarget(Pier* pier) {
    TransportMovementControllerBase::SetTarget(pier);
    auto* component = pier ? pier->GetComponent<BezierPathComponent>() : nullptr;
    // Points into the pier's component and is not owned here. A null path makes Step and
    // PlaceOnPath do nothing, so the vehicle stays where it is.
    _path = component && !component->Path().IsEmpty() ? &component->Path() : nullptr;
    if (_path == nullptr) {
        if (!_reportedNoPath) {
            platform::Log::Errorf("transport", "'{}' on '{}': pier '{}' has no path", name(),
                                  _activePassageComponent ? _activePassageComponent->PassageId()
                                                          : std::string(),
                                  pier ? pier->name() : std::string("<none>"));
            _reportedNoPath = true;
        }
        return;
    }
    const float L = _path->Length();
    _trajectoryLength = L;
    _targetPathDistance = L;
    const float T = _targetMoveDuration > 0.0f ? _targetMoveDuration : 1.0f;
    // The path is covered in twice the target duration, give or take 5 percent, so equal vehicles
    // drift apart. A length of 100 and a duration of 10 give 19 to 21 seconds, or a speed of about
    // 4.8 to 5.3. The fallback of 1 above prevents a division by zero.
    _linearVelocity = L / platform::Random::Range(2.0f * T - 0.1f * T, 2.0f * T + 0.1f * T);
    // Only the first target with a path picks a random start, which spreads the vehicles out;
    // later targets keep the distance already travelled. A path too short for both margins starts
    // at its middle.
    if (!_isStartPositionSet) {
        _isStartPositionSet = true;
        _distanceTravelled = L > 2.0f * START_MARGIN
                                 ? platform::Random::Range(START_MARGIN, L - START_MARGIN)
                                 : L * 0.5f;
    }
    PlaceOnPath(_distanceTravelled);
}

void TransportSingleBezierMovementController::Move(TransportCallback onComplete) {
    _onComplete = std::move(onComplete);
    // The base gets no callback because Step fires the stored one itself at the end of the path.
    TransportMovementControllerBase::Move(nullptr);
}

bool TransportSingleBezierMovementController::IsAhead(
    const TransportSingleBezierMovementController& other) const {
    const platform::Vector3 to = other.transform().position() - transform().position();
    const float distance = glm::length(to);
    if (distance > CHECK_DISTANCE) return false;
    // Standing on the same spot there is no direction: the older vehicle counts as ahead.
    if (distance < 1e-4f) return other.Order() < Order();
    const platform::Vector3 forward = transform().rotation() * platform::Vector3(0, 0, 1);
    // Dividing by the distance makes this the cosine of the angle to the other vehicle: 1 straight
    // ahead, 0 beside, -1 behind. The same-spot test above also keeps the division away from zero.
    return glm::dot(to / distance, forward) > AHEAD_DOT;
}

float TransportSingleBezierMovementController::CloseVelocityCoeff() {
    bool blocked = false;
    for (TransportSingleBezierMovementController* other : _sameTransports) {
        if (other == nullptr || !other->IsAlive() || !IsAhead(*other)) continue;
        // Facing each other: the older vehicle drives on, the other waits.
        if (other->IsAhead(*this) && Order() < other->Order()) continue;
        blocked = true;
        break;
    }
    _targetRelativeCoeff = blocked ? 0.0f : 1.0f;
    return _targetRelativeCoeff;
}

void TransportSingleBezierMovementController::PlaceOnPath(float distance) {
    if (_path == nullptr) return;
    transform().SetPosition(_path->PointAtDistance(distance, platform::EndRule::Stop));
    transform().SetRotation(_path->RotationAtDistance(distance, platform::EndRule::Stop));
}

void TransportSingleBezierMovementController::Step(float dt) {
    // Written as a negation so that a NaN time step is turned away along with zero and negative
    // ones.
    if (!_isMoving || _path == nullptr || !(dt > 0.0f)) return;
    CloseVelocityCoeff();
    const float k = _relativeCoeff;
    float step = _linearVelocity * k * dt * CurrentTimeScale();
    // A single NaN or infinite step would stay in the travelled distance for good, so it counts as
    // no movement.
    if (!std::isfinite(step)) step = 0.0f;
    _distanceTravelled += step;
    PlaceOnPath(_distanceTravelled);
    // Critically damped approach to the target coefficient (smooth time 0.2 s).
    const float omega = 2.0f / SMOOTH_TIME;
    const float x = omega * dt;
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    // For a stop from full speed with a 0.02 s step, omega is 10, x is 0.2 and e about 0.819. The
    // change of 1 and temp of 0.2 then give a new factor of about 0.983. The distance above used
    // the old factor, so this one takes effect on the next step.
    const float change = _relativeCoeff - _targetRelativeCoeff;
    const float temp = (_refSmoothVelocity + omega * change) * dt;
    _refSmoothVelocity = (_refSmoothVelocity - omega * temp) * e;
    _relativeCoeff = std::clamp(_targetRelativeCoeff + (change + temp) * e, 0.0f, 1.0f);
    if (_distanceTravelled >= _targetPathDistance) {
        _isMoving = false;
        _distanceTravelled = 0.0f;
        // The leg is fully closed before the callback runs, because the callback may start the
        // next one through SetTarget and Move. Clearing the member afterwards would erase the new
        // callback, and the return keeps the finished leg from reporting a remaining distance.
        TransportCallback done = std::move(_onComplete);
        _onComplete = nullptr;
        if (done) done();
        return;
    }
    OnRemainDistanceChanged.Raise(_targetPathDistance - _distanceTravelled);
}

// Future-car legs between town piers.
#include "transport/TransportBezierMovementFutureCarController.h"

#include "platform/bezier_path.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/time.h"
#include "points/props/FutureTownPiersController.h"
#include "transport/ActivePassageComponent.h"
#include "transport/BezierPathComponent.h"
#include "transport/Pier.h"
#include "transport/TransportBody.h"
#include "transport/TransportComponent.h"
#include "transport/TransportFutureCarAnimations.h"

#include <algorithm>
#include <cmath>

// Each leg runs through the states Up, Move, Down and Stay: SetTarget picks the lane and its end
// distances, Move starts the take-off, Step turns elapsed time into a distance and Place poses the
// car there. SetTarget has to come before Move, since Step does nothing without a lane. Up and
// Down end through a callback from the current body's animations, or at once when there are none.
// The caller's callback waits in _onComplete until Landed.
void TransportBezierMovementFutureCarController::Initialize() {
    TransportMovementControllerBase::Initialize();
    if (_transport != nullptr) {
        _transport->OnCurrentBodyChanged.Add(
            this, &TransportBezierMovementFutureCarController::OnCurrentBodyChanged);
        TakeAnimations(_transport->FerryBody());
    }
}

void TransportBezierMovementFutureCarController::Deinitialize() {
    if (_transport != nullptr) {
        _transport->OnCurrentBodyChanged.Remove(
            this, &TransportBezierMovementFutureCarController::OnCurrentBodyChanged);
    }
    TransportMovementControllerBase::Deinitialize();
}

void TransportBezierMovementFutureCarController::TakeAnimations(TransportBody* body) {
    auto* animations =
        body ? body->gameObject().GetComponent<TransportFutureCarAnimations>() : nullptr;
    if (animations != nullptr) _futureCarAnimations = animations;
}

void TransportBezierMovementFutureCarController::OnCurrentBodyChanged(TransportBody* const& body) {
    // The animations are swapped first because Landed runs the caller's callback, and a Move from
    // there plays its take-off on them.
    TakeAnimations(body);
    // A new body never plays the old one's clip to its end: take it as done.
    if (_movementState == MovementState::Up)
        StartMoving();
    else if (_movementState == MovementState::Down)
        Landed();
}

void TransportBezierMovementFutureCarController::SetTarget(Pier* pier) {
    TransportMovementControllerBase::SetTarget(pier);
    // The first leg uses a receive path, flown from L down to 0, although the flag starts out
    // true.
    if (!_isStartPositionSetted) _isForwardDirection = false;
    FutureTownPiersController* registry =
        pier ? pier->GetComponent<FutureTownPiersController>() : nullptr;
    if (registry == nullptr && pier != nullptr)
        registry = ActivePassageComponent::FindAbove<FutureTownPiersController>(pier->transform());
    _path = registry ? (_isForwardDirection ? registry->GetReleasePath(_transport)
                                            : registry->GetRecievePath(_transport))
                     : nullptr;
    if (_path == nullptr || _path->Path().IsEmpty()) {
        platform::Log::Errorf("transport", "'{}': no lane to fly for pier '{}'", name(),
                              pier ? pier->name() : std::string("<none>"));
        // Step and Place do nothing on a null path. A car not yet placed keeps
        // _isStartPositionSetted unset, so a later call still does the first placement.
        _path = nullptr;
        return;
    }
    const float L = _path->Path().Length();
    _startDistance = _isForwardDirection ? 0.0f : L;
    _targetDistance = _isForwardDirection ? L : 0.0f;
    _pathMoveDuration = _targetMoveDuration > 0.0f ? _targetMoveDuration : 1.0f;
    if (!_isStartPositionSetted) {
        _isStartPositionSetted = true;
        const std::size_t cars =
            _activePassageComponent ? _activePassageComponent->Transports().size() : 1;
        // With 3 cars, L = 100 and a duration of 10, spread is 80, so the car starts at 20 with 8
        // of the 10 already elapsed. From 4 cars on, the clamp puts it at 0.
        const float spread = static_cast<float>(cars > 0 ? cars - 1 : 0) * START_SPREAD * L;
        _distanceTravelled = std::clamp(L - spread, 0.0f, L);
        _currentMoveTime =
            std::clamp((L - _distanceTravelled) / L * _pathMoveDuration, 0.0f, _pathMoveDuration);
    } else {
        _distanceTravelled = _startDistance;
    }
    Place();
}

void TransportBezierMovementFutureCarController::Move(TransportCallback onComplete) {
    _onComplete = std::move(onComplete);
    // The first leg bypasses StartMoving, which would zero the head start SetTarget put in
    // _currentMoveTime.
    if (_isFirstMove) {
        _isFirstMove = false;
        _movementState = MovementState::Move;
        TransportMovementControllerBase::Move(nullptr);
        return;
    }
    _movementState = MovementState::Up;
    if (_futureCarAnimations != nullptr)
        _futureCarAnimations->Up([this] { StartMoving(); });
    else
        StartMoving();
}

void TransportBezierMovementFutureCarController::StartMoving() {
    // A clip callback that arrives after a body change has already moved the state on is dropped
    // here; it would otherwise restart the leg from time 0.
    if (_movementState != MovementState::Up) return;
    _currentMoveTime = 0.0f;
    _movementState = MovementState::Move;
    TransportMovementControllerBase::Move(nullptr);
}

void TransportBezierMovementFutureCarController::Landed() {
    if (_movementState != MovementState::Down) return;
    _movementState = MovementState::Stay;
    FinishMovement();
    // Emptied before the call, because the callback may start the next leg and store a new one in
    // _onComplete.
    TransportCallback done = std::move(_onComplete);
    _onComplete = nullptr;
    if (done) done();
}

void TransportBezierMovementFutureCarController::Place() {
    if (_path == nullptr) return;
    transform().SetPosition(
        _path->Path().PointAtDistance(_distanceTravelled, platform::EndRule::Stop));
    platform::Quaternion q =
        _path->Path().RotationAtDistance(_distanceTravelled, platform::EndRule::Stop);
    if (!_isForwardDirection) q = glm::angleAxis(3.14159265f, platform::Vector3(0, 1, 0)) * q;
    transform().SetRotation(q);
}

void TransportBezierMovementFutureCarController::Update() {
    Step(platform::Time::deltaTime());
}

void TransportBezierMovementFutureCarController::Step(float dt) {
    if (!_isMoving || _path == nullptr || _movementState != MovementState::Move) return;
    const float share = _pathMoveDuration > 0.0f ? _currentMoveTime / _pathMoveDuration : 1.0f;
    float e = _movementAnimationCurve.Evaluate(std::clamp(share, 0.0f, 1.0f));
    if (!std::isfinite(e)) e = 1.0f;
    // A curve ending below 1 would otherwise keep the leg from ever finishing.
    if (share >= 1.0f) e = std::max(e, 1.0f);
    // Time advances after share is read, so a full leg's first Step shows the curve's start and
    // the landing comes one Step after the time runs out.
    _currentMoveTime += dt * CurrentTimeScale();
    _distanceTravelled =
        _startDistance + (_targetDistance - _startDistance) * std::clamp(e, 0.0f, 1.0f);
    Place();
    if (e < 1.0f) return;
    _isMoving = false;
    _distanceTravelled = _targetDistance;
    _movementState = MovementState::Down;
    // Flipped before the animation call, since Landed may run at once and a SetTarget from its
    // callback picks the next lane by this flag.
    _isForwardDirection = !_isForwardDirection;
    if (_futureCarAnimations != nullptr)
        _futureCarAnimations->Down([this] { Landed(); });
    else
        Landed();
}

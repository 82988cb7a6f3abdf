// Future-town cars: they lift off, fly a lane from one pier to another along an easing curve
// and land; the town's registry hands out the piers and keeps each car in its lane. The cars of
// a passage start spread along their first leg.
#pragma once

#include "transport/KeyframeCurve.h"
#include "transport/TransportMovementControllerBase.h"

class BezierPathComponent;
class TransportFutureCarAnimations;

class TransportBezierMovementFutureCarController : public TransportMovementControllerBase {
public:
    enum class MovementState { Stay = 0, Move = 1, Up = 2, Down = 3 };
    static constexpr float START_SPREAD = 0.4f;

    void Initialize() override;
    void Deinitialize() override;
    void SetTarget(Pier* pier) override;
    void Move(TransportCallback onComplete) override;

    MovementState CurrentMovementState() const { return _movementState; }
    bool IsForwardDirection() const { return _isForwardDirection; }
    float CurrentMoveTime() const { return _currentMoveTime; }

    void Step(float dt);
    void Update() override;

    KeyframeCurve _movementAnimationCurve = KeyframeCurve::Linear(0.0f, 1.0f);
    float _distanceTravelled = 0.0f;

private:
    void TakeAnimations(TransportBody* body);
    void OnCurrentBodyChanged(TransportBody* const& body);
    void StartMoving();
    void Landed();
    void Place();

    float _pathMoveDuration = 1.0f;
    float _startDistance = 0.0f;
    float _targetDistance = 0.0f;
    TransportCallback _onComplete;
    float _currentMoveTime = 0.0f;
    const BezierPathComponent* _path = nullptr;
    bool _isForwardDirection = true;
    bool _isStartPositionSetted = false;
    bool _isFirstMove = true;
    TransportFutureCarAnimations* _futureCarAnimations = nullptr;
    MovementState _movementState = MovementState::Stay;
};

// Vehicles on straight legs: out to a random point of the pier's target area and back to the
// pier on alternate legs, eased along a curve, with turns at the ends of each leg.
#pragma once

#include "transport/TransportMovementControllerBase.h"

class TransportLinearMovementController : public TransportMovementControllerBase {
public:
    static constexpr float TURN_AROUND_FACTOR = 0.6f;

    enum class MovementState {
        ForwardBeginTurn = 1,
        Forward = 2,
        ForwardEndTurn = 3,
        BackwardBeginTurn = 4,
        Backward = 5,
        BackwardEndTurn = 6,
    };

    void SetTarget(Pier* pier) override;
    void Move(TransportCallback onComplete) override;
    float PathСompleteness() const override;

    MovementState CurrentState() const { return _movementState; }
    bool IsForwardMove() const { return _isForwardMove; }
    float CurrentMoveTime() const { return _currentMoveTime; }
    // Seconds of the running leg: durations count × duration × the leg's random factor.
    float LegTime() const { return _durationsCount * _legDuration; }
    platform::Vector3 TargetPoint() const { return _targetPoint; }

    void Step(float dt);
    void Update() override;

    KeyframeCurve _moveCurve = KeyframeCurve::Linear(0.0f, 1.0f);

protected:
    void InitializeByInfo() override;

private:
    void StartTurn(float factor);
    void StepTurn(float dt);
    void Finish();
    float YawToward(platform::Vector3 direction) const;

    float _durationsCount = 1.0f;
    float _legDuration = 1.0f;
    float _legRandom = 1.0f;
    platform::Vector3 _targetPoint{0.0f};
    float _currentMoveTime = 0.0f;
    platform::Vector3 _startMovePosition{0.0f};
    bool _isStartPositionSetted = false;
    TransportCallback _onComplete;
    bool _isForwardMove = true;
    bool _isMooring = false;
    MovementState _movementState = MovementState::Forward;
    bool _firstTargetDone = false;
    // Turn in progress.
    float _turnElapsed = 0.0f;
    float _turnTime = 0.0f;
    float _turnFromYaw = 0.0f;
    float _turnToYaw = 0.0f;
};

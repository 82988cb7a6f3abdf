// Lift-passage trains: a train appears on its path, runs from stop to stop along an easing
// curve and disappears at the end, then appears again; near the end of each run it lets the
// hangar start the next train.
#pragma once

#include "platform/event.h"
#include "transport/KeyframeCurve.h"
#include "transport/TransportMovementControllerBase.h"

class TrainPathComponent;

class TrainMovementController : public TransportMovementControllerBase {
public:
    enum class TrainMovementState { Appear = 0, Move = 1, Disappear = 2 };

    void InitializeWithPath(TrainPathComponent* path);
    void Move(TransportCallback onComplete) override;
    TrainPathComponent* GetTrainPathComponent() const { return _trainPathComponent; }
    TrainMovementState CurrentState() const { return _currentState; }

    void Step(float dt);
    void Update() override;

    platform::Event<> OnInitialized;
    platform::Event<> OnOtherCanMove;
    float _appearRelativeDuration = 0.2f;
    KeyframeCurve _movementAnimationCurve = KeyframeCurve::Linear(0.0f, 1.0f);
    float _distanceTravelled = 0.0f;

private:
    void Place();

    TrainPathComponent* _trainPathComponent = nullptr;
    float _pathMoveDuration = 1.0f;
    float _startDistance = 0.0f;
    float _targetDistance = 0.0f;
    TransportCallback _onComplete;
    float _currentMoveTime = 0.0f;
    bool _isEventSent = false;
    TrainMovementState _currentState = TrainMovementState::Appear;
};

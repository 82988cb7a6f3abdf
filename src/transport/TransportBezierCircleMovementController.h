// Vehicles that travel one closed bezier path of their passage from the previous pier's mark to
// the next pier's mark, with a trapezoid speed profile (a fifth of the leg's time speeding up, a
// fifth braking). A vehicle keeps its distance from the one it follows in the ring and stops
// short of it when it is parked ahead.
#pragma once

#include "platform/event.h"
#include "transport/TransportMovementControllerBase.h"

namespace platform {
class BezierPath;
}

class TransportBezierCircleMovementController : public TransportMovementControllerBase {
public:
    static constexpr float ACCELERATION_PERCENT_TIME = 0.2f;
    static constexpr float FOLLOW_SLOW_GAP = 10.0f;
    static constexpr float FOLLOW_FULL_SPEED_SPAN = 10.0f;

    void Initialize() override;
    void SetTarget(Pier* pier) override;
    void Move(TransportCallback onComplete) override;
    void SetRotation(float duration, platform::Vector3 eulerAngles,
                     TransportCallback onComplete) override;
    float PathСompleteness() const override;

    // Distance still to go on the current leg, while it is more than 0.
    platform::Event<float> OnRemainDistanceChanged;
    float _distanceTravelled = 0.0f;
    float _minFollowGap = 3.0f;
    float _speed = 5.0f;

    const platform::BezierPath* Path() const { return _path; }
    float TargetPathDistance() const { return _targetPathDistance; }
    float TrajectoryLength() const { return _trajectoryLength; }
    float LinearVelocity() const { return _linearVelocity; }
    float LinearStartBorder() const { return _linearStartBorder; }
    float LinearEndBorder() const { return _linearEndBorder; }
    float TravelledFromStart() const { return _travelledFromStart; }
    float MoveDuration() const { return _moveDuration; }
    TransportBezierCircleMovementController* NextBezierMovementController() const {
        return _nextBezierMovementController;
    }
    // Gap to the followed vehicle along the path, in (0, L]; L without one.
    float GapToFollowed() const;
    // Spacing to the followed vehicle: 0 inside the minimum gap, a tenth up to 10 units, full
    // speed from 20 on.
    float CloseVelocityCoeff() const;
    // Speed along the path the profile gives now (before spacing and the time scale).
    float ProfileVelocity() const;

    // One frame over `dt` seconds of game time (Update passes the frame time).
    virtual void Step(float dt);
    void Update() override;

    // The vehicle kept behind (re-read on every NextTransport change).
    void Follow(ITransport* next);

    // Place the vehicle at `distance` along the path (wrapped into [0, L)).
    void PlaceAt(float distance);

protected:
    void OnNextTransportChanged(ITransport* next) override;
    // Speed-profile progress along the leg at profile time `t` (seconds at speed-up 1).
    float ProfileDistance(float t) const;
    float NormalizeMark(float mark) const;
    virtual const platform::BezierPath* FindPath();
    void Arrive();
    void StepRotation(float dt);

    float _targetPathDistance = 0.0f;
    float _moveDuration = 0.0f;
    float _travelledFromStart = 0.0f;
    TransportBezierCircleMovementController* _nextBezierMovementController = nullptr;
    float _accelerationDuration = 0.0f;
    float _linearMoveDuration = 0.0f;
    TransportCallback _onComplete;
    const platform::BezierPath* _path = nullptr;
    bool _checkWithReset = false;
    float _linearStartBorder = 0.0f;
    float _linearEndBorder = 0.0f;
    float _trajectoryLength = 0.0f;
    float _linearVelocity = 0.0f;
    float _acceleration = 0.0f;
    float _accelerationTime = 0.0f;
    // Seconds of the speed profile run so far on this leg (slowed by spacing and sped up by
    // taps), so arrival is on time and the speed never exceeds the linear velocity.
    float _profileTime = 0.0f;
    float _legDuration = 0.0f;

private:
    float StartDistanceBehindLeader() const;

    bool _isRotating = false;
    float _rotationTime = 0.0f;
    float _rotationDuration = 0.0f;
    platform::Vector3 _rotationFrom{0.0f};
    platform::Vector3 _rotationTo{0.0f};
    TransportCallback _onRotationComplete;
};

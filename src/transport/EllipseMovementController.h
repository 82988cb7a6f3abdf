// Vehicles that circle an ellipse and stop at each pier's angle. A vehicle keeps its distance
// from the one it follows in the ring (slowing to a stop 0.5 rad behind it) and a newcomer is
// placed behind its leader, in the gap before the vehicle that will follow it.
#pragma once

#include "transport/TransportMovementControllerBase.h"

class EllipsTrajectoryComponent;

class EllipseMovementController : public TransportMovementControllerBase {
public:
    static constexpr float DIRECTION_ANALYSE_DELTA = 0.01f;
    static constexpr float TWO_PI = 6.2831855f;
    static constexpr float RELATIVE_ALPHA_BORDER = 0.5f;
    static constexpr float RELATIVE_ALPHA_DISTANCE = 2.0943952f;

    void Initialize() override;
    void SetTarget(Pier* pier) override;
    void Move(TransportCallback onComplete) override;
    void SetRotation(float duration, platform::Vector3 eulerAngles,
                     TransportCallback onComplete) override;

    float CurrentAlpha() const { return _currentAlpha; }
    void SetCurrentAlpha(float alpha);
    void SetStartPosition(float alpha) { SetCurrentAlpha(alpha); }
    float EndAlpha() const { return _endAlpha; }
    bool IsClockwise() const { return _isClockwise; }
    bool IsMooring() const { return _isMooring; }
    float TravelledAlpha() const { return _travelledAlpha; }
    EllipseMovementController* NextFerryMovementController() const {
        return _nextFerryMovementController;
    }

    // One frame of movement over `dt` seconds of game time (Update passes the frame time).
    void Step(float dt);
    // Spacing to the followed vehicle: 0 at 0.5 rad behind it, 1 from 0.5 + 2π/3 rad on.
    float CalculateRelativeVelocityCoeff() const;
    // Angle still to go to the leg's end, in the direction of travel, in [0, 2π).
    float ArcLeft() const;

    void Update() override;

    bool _isClockwise = false;
    float _closeCoeffBorder = RELATIVE_ALPHA_BORDER;
    float _closeCoeffDistance = RELATIVE_ALPHA_DISTANCE;

protected:
    void InitializeByInfo() override;
    void OnNextTransportChanged(ITransport* next) override;
    virtual void AfterStep() {}
    void UpdatePosition();

    float _currentMoveTime = 0.0f;
    float _currentAlpha = 3.0f;
    TransportCallback _onComplete;
    float _endAlpha = 0.0f;
    float _idleAlphaVelocity = 0.0f;
    EllipsTrajectoryComponent* _ellipsTrajectoryComponent = nullptr;
    EllipseMovementController* _nextFerryMovementController = nullptr;
    float _travelledAlpha = 0.0f;
    float _lastFrameAlpha = 0.0f;

private:
    void SetNextFerry(ITransport* next);
    float StartAngleBehindLeader() const;
    void Arrive();

    bool _isMooring = false;
    bool _legEndsAtOnce = false;
    // SetRotation blend.
    bool _isRotating = false;
    float _rotationTime = 0.0f;
    float _rotationDuration = 0.0f;
    platform::Vector3 _rotationFrom{0.0f};
    platform::Vector3 _rotationTo{0.0f};
    TransportCallback _onRotationComplete;
};

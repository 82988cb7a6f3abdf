// Vehicles that run a random path of the passage's pool forward, then backward, turning about
// at each end. Vehicles of one kind stop for one another when one is ahead within a cone; two
// that meet head-on settle it by creation order, and the passage's TrafficResolver frees a
// ring that has blocked itself.
#pragma once

#include "platform/event.h"
#include "transport/TransportMovementControllerBase.h"

#include <vector>

class BezierPathComponent;
class BezierPathController;

class TransportBezierMovementController : public TransportMovementControllerBase {
public:
    static constexpr float TURN_AROUND_DURATION = 1.0f;
    static constexpr float IMMUNE_DURATION = 2.0f;
    static constexpr float CHECK_DISTANCE = 6.0f;
    static constexpr float AHEAD_DOT = 0.75f;

    void Initialize() override;
    void Deinitialize() override;
    void SetTarget(Pier* pier) override;
    void Move(TransportCallback onComplete) override;

    // Starts the same turn a leg starts with.
    void TurnAround(platform::Vector3 eulerAngles, TransportCallback onComplete);
    // False when `transport` lies within reach and ahead of this vehicle.
    bool CheckTransport(const TransportBezierMovementController& other) const;
    // Spacing for this step: 1 to move, 0 to wait (sets _isMovingAvailable).
    float CloseVelocityCoeff();
    // Creation order of the vehicle, the head-on tie-break.
    std::uint64_t Order() const;

    // Raised with (previous yaw - new yaw) each turning frame.
    platform::Event<float> OnRotated;
    platform::Event<TransportBezierMovementController*> OnReadyToMove;

    bool _isBusy = false;
    bool _isTurningAround = false;
    bool _isImmune = false;
    bool _isResolvedMoving = false;
    bool _isMovingAvailable = true;
    float _distanceTravelled = 0.0f;
    float dot = 0.0f;

    bool IsForwardDirection() const { return _isForwardDirection; }
    BezierPathComponent* CurrentPath() const { return _path; }
    float Speed() const { return _speed; }

    void FixedStep(float fixedDt);
    void FrameStep(float unscaledDt);
    void FixedUpdate() override;
    void Update() override;

    // Others of the kind, for tests and the spacing rule.
    std::vector<TransportBezierMovementController*> _sameTransports;

protected:
    void PlaceAt(float distance);
    void RefreshSameTransports();
    void OnTransportCreated(TransportComponent* const& created);

    BezierPathController* _pool = nullptr;
    TransportCallback _onComplete;
    bool _isPositionSetted = false;
    BezierPathComponent* _path = nullptr;
    bool _isForwardDirection = true;
    float _speed = 0.0f;
    float _targetRelativeCoeff = 1.0f;
    float _relativeCoeff = 1.0f;
    // Seconds of game time left of the immunity (a deadline stepped here, so nothing runs
    // after the vehicle is gone).
    float _immuneLeft = 0.0f;
    // Turn state.
    float _turnElapsed = 0.0f;
    float _turnFromYaw = 0.0f;
    float _turnToYaw = 0.0f;
    float _lastYaw = 0.0f;
    TransportCallback _onTurned;
    bool _reportedNoPath = false;
};

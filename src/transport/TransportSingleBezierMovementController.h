// Vehicles that run their pier's own path from start to end, at a speed that differs a little
// per leg so that several do not move in step, keeping clear of the vehicle ahead. Two that
// block each other head-on settle it by creation order.
#pragma once

#include "transport/TransportBezierCircleMovementController.h"

#include <cstdint>
#include <vector>

class TransportSingleBezierMovementController : public TransportBezierCircleMovementController {
public:
    static constexpr float CHECK_DISTANCE = 5.0f;
    static constexpr float AHEAD_DOT = 0.75f;
    static constexpr float START_MARGIN = 5.0f;
    static constexpr float SMOOTH_TIME = 0.2f;

    void Initialize() override;
    void Deinitialize() override;
    void SetTarget(Pier* pier) override;
    void Move(TransportCallback onComplete) override;
    void Step(float dt) override;

    // 1 to move on, 0 to wait for the vehicle ahead (sets the target of the smoothed speed).
    float CloseVelocityCoeff();
    std::uint64_t Order() const;
    bool IsAhead(const TransportSingleBezierMovementController& other) const;
    float RelativeCoeff() const { return _relativeCoeff; }

    float dot = 0.0f;
    std::vector<TransportSingleBezierMovementController*> _sameTransports;

protected:
    const platform::BezierPath* FindPath() override { return nullptr; }

private:
    void RefreshSameTransports();
    void OnTransportCreated(TransportComponent* const& created);
    void PlaceOnPath(float distance);

    float _relativeCoeff = 1.0f;
    bool _isStartPositionSet = false;
    float _targetRelativeCoeff = 1.0f;
    float _refSmoothVelocity = 0.0f;
    bool _reportedNoPath = false;
};

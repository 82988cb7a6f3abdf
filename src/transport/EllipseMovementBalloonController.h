// Balloons circle the ellipse like any ellipse vehicle but hang upright instead of banking along
// the curve, and tell listeners (the basket's passengers, the gauge) how much of the leg is done.
#pragma once

#include "transport/EllipseMovementController.h"

class EllipseMovementBalloonController : public EllipseMovementController {
public:
    // Share of the current leg done, 0 at its start and 1 on arrival.
    platform::Event<float> OnRemainPathChanged;

    void Initialize() override;
    void SetTarget(Pier* pier) override;
    float TrajectoryLength() const { return _trajectoryLength; }

protected:
    void AfterStep() override;

private:
    void KeepUpright();

    float _trajectoryLength = 0.0f;
};

// Upright placement and leg progress for balloons. The leg length is measured in the direction
// of travel, so clockwise balloons report the same 0-to-1 share as counter-clockwise ones.
#include "transport/EllipseMovementBalloonController.h"

#include "platform/transform.h"

#include <algorithm>
#include <cmath>

void EllipseMovementBalloonController::Initialize() {
    EllipseMovementController::Initialize();
    KeepUpright();
}

void EllipseMovementBalloonController::SetTarget(Pier* pier) {
    EllipseMovementController::SetTarget(pier);
    _trajectoryLength = ArcLeft();
    KeepUpright();
}

void EllipseMovementBalloonController::AfterStep() {
    KeepUpright();
    // On arrival the leg is all done, whatever rounding the summed steps carry; so is a leg
    // that starts on its pier.
    const bool arrived = !IsMoving() && !IsMooring();
    const float share = !arrived && _trajectoryLength > 0.0f
                            ? std::min(1.0f, std::fabs(_travelledAlpha) / _trajectoryLength)
                            : 1.0f;
    OnRemainPathChanged.Raise(share);
}

void EllipseMovementBalloonController::KeepUpright() {
    transform().SetRotation(platform::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
}

// The helpers' points in world space.
#include "events/PassageEventHelpers.h"

#include "events/EventRandom.h"
#include "platform/transform.h"

// Converts authored local points to world space with the object's transform at the time of the
// call. The route version also draws one random number per pair, so repeated calls give different
// routes.
platform::Vector3 PassageEventHelperClickEvent::AppearPosition() const {
    return transform().TransformPoint(_appear);
}

std::vector<platform::Vector3> PassageEventHelperPassEvent::GetPassEventPoints() const {
    std::vector<platform::Vector3> points;
    points.reserve(_pathTrajectoryPoints.size());
    for (const LerpPoints& pair : _pathTrajectoryPoints) {
        // One fraction serves all three axes, which keeps the point on the segment: ends at x 2
        // and 10 with t 0.25 give x 4.
        const float t = EventRandom::Range(0.0f, 1.0f);
        points.push_back(transform().TransformPoint(
            pair._firstPointTranform +
            (pair._secondPointTransform - pair._firstPointTranform) * t));
    }
    return points;
}

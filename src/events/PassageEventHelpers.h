// Where a passage's events happen, beside its event controller: the click object's appear point
// and the pass object's route, each route point drawn between two authored positions.
#pragma once

#include "platform/component.h"
#include "platform/math.h"

#include <vector>

class PassageEventHelperClickEvent : public platform::Component {
public:
    explicit PassageEventHelperClickEvent(platform::Vector3 appear = {}) : _appear(appear) {}
    // World position of the appear point.
    platform::Vector3 AppearPosition() const;

private:
    platform::Vector3 _appear; // local to the helper's object
};

struct LerpPoints {
    platform::Vector3 _firstPointTranform;
    platform::Vector3 _secondPointTransform;
};

class PassageEventHelperPassEvent : public platform::Component {
public:
    explicit PassageEventHelperPassEvent(std::vector<LerpPoints> points = {})
        : _pathTrajectoryPoints(std::move(points)) {}
    // For each pair in order, a world point at a uniformly random fraction between its two ends.
    std::vector<platform::Vector3> GetPassEventPoints() const;
    const std::vector<LerpPoints>& PathTrajectoryPoints() const { return _pathTrajectoryPoints; }

private:
    std::vector<LerpPoints> _pathTrajectoryPoints; // local to the helper's object
};

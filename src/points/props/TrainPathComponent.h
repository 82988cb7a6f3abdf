// A train's path on the lift passage and the distances along it where the train stops.
#pragma once

#include "platform/bezier_path.h"
#include "platform/component.h"

#include <vector>

class TrainPathComponent : public platform::Component {
public:
    // The first stop beyond `currentDistance`, or the path's length past the last one.
    float GetNextTarget(float currentDistance) const;
    const platform::BezierPath& Path() const { return _path; }
    int PathIndex() const { return _pathIndex; }
    const std::vector<float>& TargetDistancies() const { return _targetDistancies; }

    std::vector<float> _targetDistancies; // ascending
    platform::BezierPath _path;
    int _pathIndex = 0;
};

// A named bezier path of a passage scene: the closed ring circular-path vehicles fly or sail,
// or one of the pool paths. Positions are in world space (moved to the passage's origin when
// the scene is built).
#pragma once

#include "platform/bezier_path.h"
#include "platform/component.h"

#include <string>

class BezierPathComponent : public platform::Component {
public:
    const platform::BezierPath& Path() const { return _path; }
    const std::string& Id() const { return _id; }

    platform::BezierPath _path;
    std::string _id;
};

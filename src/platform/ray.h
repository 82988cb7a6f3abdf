// A ray in world space: the camera's pointer rays and the physics raycasts share it.
#pragma once

#include "platform/math.h"

namespace platform {

struct Ray {
    Vector3 origin{0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f}; // unit length
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace platform

// The ray queries take (shared with the camera) and the axis-aligned box that volumes report
// as their bounds.
#pragma once

#include "platform/math.h"
#include "platform/ray.h"

namespace platform::physics {

using Ray = platform::Ray;

struct Bounds {
    Vector3 center{0.0f};
    Vector3 extents{0.0f};
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    Vector3 size() const { return extents * 2.0f; }
    bool Contains(Vector3 p) const {
        Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y &&
               p.z <= hi.z;
    }
};

} // namespace platform::physics

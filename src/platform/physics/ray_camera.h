// The projection maths a raycaster falls back on when its object has no Camera: perspective or
// orthographic, placed by a transform and looking along its +z (y up, as the Camera does), over
// the device screen (origin bottom left).
#pragma once

#include "platform/math.h"
#include "platform/physics/ray.h"

namespace platform {
class Transform;
}

namespace platform::physics {

struct RayCamera {
    bool orthographic = true;
    // Half the view height in world units.
    float orthographicSize = 9.5f;
    // Vertical field of view in degrees.
    float fieldOfView = 60.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    // Width and height in device pixels; zero reads the current device screen.
    Vector2 viewport{0.0f};

    Vector2 ViewportSize() const;
    Ray ScreenPointToRay(const Transform& pose, Vector2 screen) const;
    // x, y in device pixels, z the distance in front of the camera.
    Vector3 WorldToScreenPoint(const Transform& pose, Vector3 world) const;
};

} // namespace platform::physics

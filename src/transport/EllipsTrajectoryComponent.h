// The ellipse a pier's vehicles circle on and the angle at which they stop at that pier.
// Angles are radians, normalised into [0, 2π); the ellipse lies on the ground plane.
#pragma once

#include "platform/component.h"
#include "platform/math.h"

#include <cmath>

namespace EllipseMath {
inline constexpr float TWO_PI = 6.2831855f;
// Into [0, 2π); non-finite angles become 0 so a bad value never spreads.
inline float Normalize(float angle) {
    if (!std::isfinite(angle)) return 0.0f;
    float a = std::fmod(angle, TWO_PI);
    if (a < 0.0f) a += TWO_PI;
    if (a >= TWO_PI) a = 0.0f;
    return a;
}
} // namespace EllipseMath

struct Ellipse {
    platform::Vector2 radius{1.0f, 1.0f};
    float width = 1.0f;
    int resolution = 500;
    platform::Vector3 center{0.0f};
    // Rotation about the vertical axis, degrees.
    float yaw = 0.0f;

    platform::Vector3 PointAt(float alpha) const {
        const float c = std::cos(glm::radians(yaw));
        const float s = std::sin(glm::radians(yaw));
        const float lx = radius.x * std::cos(alpha);
        const float lz = radius.y * std::sin(alpha);
        return center + platform::Vector3(lx * c + lz * s, 0.0f, -lx * s + lz * c);
    }
};

class EllipsTrajectoryComponent : public platform::Component {
public:
    float TargetAlpha() const { return _targetAlpha; }
    void SetTargetAlpha(float alpha) { _targetAlpha = EllipseMath::Normalize(alpha); }
    const Ellipse& GetEllipse() const { return _ellipse; }

    float _targetAlpha = 0.0f;
    Ellipse _ellipse;
};

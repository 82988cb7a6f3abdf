// Screen-to-ray and world-to-screen for both projections.
#include "platform/physics/ray_camera.h"

#include "platform/transform.h"
#include "platform/ui/screen_info.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace platform::physics {
namespace {
// Maps screen pixels to world rays and world points back to screen pixels, for orthographic and
// perspective views. Both directions pass through coordinates that run from -1 to 1 across the
// viewport, and through the pose's rotated axes. They share the viewport size, aspect and half
// height, so a change to one formula needs the matching change in the other.
struct Basis {
    Vector3 position, right, up, forward;
};
Basis BasisOf(const Transform& t) {
    Quaternion q = t.rotation();
    return {t.position(), q * Vector3(1, 0, 0), q * Vector3(0, 1, 0), q * Vector3(0, 0, 1)};
}
} // namespace

Vector2 RayCamera::ViewportSize() const {
    // Both sides must be positive; a viewport with just one set is ignored.
    if (viewport.x > 0.0f && viewport.y > 0.0f) return viewport;
    return ui::ScreenInfo::size();
}

Ray RayCamera::ScreenPointToRay(const Transform& pose, Vector2 screen) const {
    Vector2 size = ViewportSize();
    float aspect = size.x / size.y;
    // On a 540 pixel wide viewport, x = 0 gives -1, 270 gives 0 and 540 gives 1.
    float nx = 2.0f * screen.x / size.x - 1.0f;
    float ny = 2.0f * screen.y / size.y - 1.0f;
    Basis b = BasisOf(pose);
    Ray r;
    if (orthographic) {
        r.origin = b.position + b.right * (nx * orthographicSize * aspect) +
                   b.up * (ny * orthographicSize) + b.forward * nearClip;
        r.direction = b.forward;
    } else {
        float h = std::tan(glm::radians(fieldOfView) * 0.5f);
        Vector3 dir = b.forward + b.right * (nx * h * aspect) + b.up * (ny * h);
        r.direction = glm::normalize(dir);
        // Dividing by the cosine to the forward axis puts the origin on the flat near plane, not
        // on a sphere of radius nearClip.
        r.origin = b.position + r.direction * (nearClip / glm::dot(r.direction, b.forward));
    }
    return r;
}

Vector3 RayCamera::WorldToScreenPoint(const Transform& pose, Vector3 world) const {
    Vector2 size = ViewportSize();
    float aspect = size.x / size.y;
    Basis b = BasisOf(pose);
    Vector3 rel = world - b.position;
    float x = glm::dot(rel, b.right);
    float y = glm::dot(rel, b.up);
    float z = glm::dot(rel, b.forward);
    float nx, ny;
    if (orthographic) {
        nx = x / (orthographicSize * aspect);
        ny = y / orthographicSize;
    } else {
        float h = std::tan(glm::radians(fieldOfView) * 0.5f);
        // A point level with the camera has no projection; zero avoids the division and reports
        // the screen centre.
        nx = z != 0.0f ? x / (z * h * aspect) : 0.0f;
        ny = z != 0.0f ? y / (z * h) : 0.0f;
    }
    return {(nx + 1.0f) * 0.5f * size.x, (ny + 1.0f) * 0.5f * size.y, z};
}

} // namespace platform::physics

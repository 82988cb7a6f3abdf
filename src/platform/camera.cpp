// Camera matrices and the screen/world conversions; a registry of enabled cameras.
#include "platform/camera.h"

#include "platform/display.h"
#include "platform/transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

namespace platform {
namespace {

// Keeps a list of enabled cameras and converts between screen pixels and world space. OnEnable and
// OnDisable maintain the list of raw, non-owning pointers that main and allCameras read. The
// conversions build on the view and projection matrices, which are recomputed on each call from
// the transform, the lens fields and the pixel size.
std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> cameras;
    return cameras;
}

} // namespace

Camera* Camera::main() {
    for (Camera* c : Enabled()) {
        // Among several flagged cameras, the one enabled earliest wins.
        if (c->isMain) return c;
    }
    return nullptr;
}

std::span<Camera* const> Camera::allCameras() {
    return Enabled();
}

void Camera::OnEnable() {
    auto& all = Enabled();
    // Enabling twice must not list the camera twice.
    if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}

void Camera::OnDisable() {
    auto& all = Enabled();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

Vector2 Camera::pixelSize() const {
    // The override counts only when both sides are positive; otherwise the screen size applies.
    if (_pixelSizeOverride.x > 0.0f && _pixelSizeOverride.y > 0.0f) return _pixelSizeOverride;
    const auto& screen = Display::Screen();
    return {static_cast<float>(screen.width), static_cast<float>(screen.height)};
}

float Camera::aspect() const {
    const Vector2 size = pixelSize();
    return size.y > 0.0f ? size.x / size.y : 1.0f;
}

Matrix4 Camera::worldToCameraMatrix() const {
    // Scale is ignored: a scaled camera object must not distort the view.
    const Matrix4 rotation = glm::mat4_cast(transform().rotation());
    const Matrix4 translation = glm::translate(Matrix4(1.0f), transform().position());
    return glm::inverse(translation * rotation);
}

Matrix4 Camera::projectionMatrix() const {
    const float a = aspect();
    if (orthographic) {
        // Half the visible height: size 5 at aspect 2 spans -5 to 5 vertically and -10 to 10
        // horizontally.
        const float h = orthographicSize;
        return glm::orthoLH_NO(-h * a, h * a, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), a, nearClipPlane, farClipPlane);
}

Matrix4 Camera::viewProjectionMatrix() const {
    return projectionMatrix() * worldToCameraMatrix();
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    const Vector2 size = pixelSize();
    // Maps pixels to -1..1: on a width of 800, x = 600 becomes 0.5.
    const float nx = screen.x / size.x * 2.0f - 1.0f;
    const float ny = screen.y / size.y * 2.0f - 1.0f;
    const Matrix4 inverse = glm::inverse(viewProjectionMatrix());
    // Depth runs from -1 at the near plane to 1 at the far plane, matching the _NO projections, so
    // these two points span the ray.
    Vector4 nearPoint = inverse * Vector4(nx, ny, -1.0f, 1.0f);
    Vector4 farPoint = inverse * Vector4(nx, ny, 1.0f, 1.0f);
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    Ray ray;
    ray.origin = Vector3(nearPoint);
    ray.direction = glm::normalize(Vector3(farPoint) - Vector3(nearPoint));
    return ray;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector2 size = pixelSize();
    const Vector4 view = worldToCameraMatrix() * Vector4(world, 1.0f);
    Vector4 clip = projectionMatrix() * view;
    // A point level with the camera in perspective has w = 0; the tiny value keeps the division
    // finite.
    if (clip.w == 0.0f) clip.w = 1e-6f;
    const Vector3 ndc = Vector3(clip) / clip.w;
    // The third component is the distance along the view axis, not the clip depth, and is what
    // ScreenToWorldPoint takes back.
    return {(ndc.x + 1.0f) * 0.5f * size.x, (ndc.y + 1.0f) * 0.5f * size.y, view.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Ray ray = ScreenPointToRay({screen.x, screen.y});
    // The ray starts on the near plane; distances are measured along the view direction.
    const Vector3 forward = transform().rotation() * Vector3(0.0f, 0.0f, 1.0f);
    const float along = glm::dot(ray.direction, forward);
    // Slanted rays must travel further to reach the same depth: with near 0.3, z 10.3 and along
    // 0.8, the distance is 10 / 0.8 = 12.5.
    const float fromNear = (screen.z - nearClipPlane) / (along != 0.0f ? along : 1.0f);
    return ray.GetPoint(fromNear);
}

} // namespace platform

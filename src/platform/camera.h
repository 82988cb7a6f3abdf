// Camera: a component that looks along its object's +z (y up, left-handed, as the authored
// scenes assume), perspective or orthographic, with a viewport equal to the device screen. The
// math is plain (no GL), so headless raycasts and label placement work without a renderer.
#pragma once

#include "platform/component.h"
#include "platform/math.h"
#include "platform/ray.h"

#include <span>

namespace platform {

class Camera : public Component {
public:
    enum class ClearFlags : unsigned char { SolidColor, DepthOnly, Nothing };

    bool orthographic = true;
    // Half the view's height in world units.
    float orthographicSize = 5.0f;
    // Vertical, degrees.
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    ClearFlags clearFlags = ClearFlags::SolidColor;
    // Cameras draw in ascending depth.
    float depth = 0.0f;
    // Layers this camera draws (bit per layer).
    unsigned cullingMask = 0xFFFFFFFFu;
    // The main camera is the first enabled camera with this set.
    bool isMain = true;

    // The first enabled main camera, or null.
    static Camera* main();
    // Enabled cameras in enable order.
    static std::span<Camera* const> allCameras();

    // The viewport in device pixels: the whole device screen.
    Vector2 pixelSize() const;
    float aspect() const;

    Matrix4 worldToCameraMatrix() const;
    Matrix4 projectionMatrix() const;
    // projection × view, as the renderer and the screen-point functions use it.
    Matrix4 viewProjectionMatrix() const;

    // A device pixel (origin bottom left) to a world ray starting on the near plane.
    Ray ScreenPointToRay(Vector2 screen) const;
    // World point to device pixels; z is the distance in front of the camera along its view
    // direction (negative behind it).
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // Device pixel plus distance in front of the camera (as WorldToScreenPoint's z) to world.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;

    // Test and tool use: a fixed viewport instead of the device screen (0 × 0 clears it).
    void SetPixelSizeOverride(Vector2 size) { _pixelSizeOverride = size; }

    void OnEnable() override;
    void OnDisable() override;

private:
    Vector2 _pixelSizeOverride{0.0f};
};

} // namespace platform

// CameraResizer: widens the orthographic view on screens narrower than 9:16 so a passage still
// fits across, capped at 1.095×. It always starts from the authored size, so applying it again
// (after a screen change) never compounds.
#pragma once

#include "platform/component.h"

namespace platform::physics {
struct RayCamera;
}

class CameraResizer : public platform::Component {
public:
    static constexpr float TARGET_WIDTH = 1440.0f;
    static constexpr float TARGET_HEIGHT = 2560.0f;
    static constexpr float MAX_COEFF = 1.095f;

    explicit CameraResizer(platform::physics::RayCamera* targetCamera = nullptr)
        : _targetCamera(targetCamera) {}

    void Apply();
    void Awake() override { Apply(); }

private:
    platform::physics::RayCamera* _targetCamera;
    float _authoredSize = -1.0f;
};

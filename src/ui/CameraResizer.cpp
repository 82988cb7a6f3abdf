// Screen fit of the orthographic camera.
#include "ui/CameraResizer.h"

#include "platform/physics/ray_camera.h"
#include "platform/ui/screen_info.h"

#include <algorithm>

void CameraResizer::Apply() {
    if (_targetCamera == nullptr) return;
    // A negative value marks the size as not yet captured, so it is read only once.
    if (_authoredSize < 0.0f) _authoredSize = _targetCamera->orthographicSize;
    float aspect = platform::ui::ScreenInfo::width() / platform::ui::ScreenInfo::height();
    constexpr float TARGET_ASPECT = TARGET_WIDTH / TARGET_HEIGHT;
    // At 1080x2000 the aspect is 0.54, so the coefficient is 0.5625 / 0.54, about 1.042, and a
    // size of 5 becomes about 5.21.
    float coeff =
        aspect < TARGET_ASPECT ? std::clamp(TARGET_ASPECT / aspect, 1.0f, MAX_COEFF) : 1.0f;
    _targetCamera->orthographicSize = _authoredSize * coeff;
}

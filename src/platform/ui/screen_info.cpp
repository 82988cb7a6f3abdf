// The device screen values and their change event.
#include "platform/ui/screen_info.h"

#include "platform/log.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {
namespace {
// Holds the screen size and safe area in file-level state, clips each new safe area to the screen,
// and raises OnChanged after each accepted change.
float gWidth = ScreenInfo::DEFAULT_WIDTH;
float gHeight = ScreenInfo::DEFAULT_HEIGHT;
Rect gSafe{0.0f, 0.0f, ScreenInfo::DEFAULT_WIDTH, ScreenInfo::DEFAULT_HEIGHT};

// The far edges are clamped from the near ones, so the size is never negative. On a 1080 wide
// screen, an area from x = 1100 to 1200 becomes zero width at 1080.
Rect Clip(Rect r) {
    float x0 = std::clamp(r.xMin(), 0.0f, gWidth);
    float y0 = std::clamp(r.yMin(), 0.0f, gHeight);
    float x1 = std::clamp(r.xMax(), x0, gWidth);
    float y1 = std::clamp(r.yMax(), y0, gHeight);
    return {x0, y0, x1 - x0, y1 - y0};
}
} // namespace

Event<> ScreenInfo::OnChanged;

float ScreenInfo::width() {
    return gWidth;
}
float ScreenInfo::height() {
    return gHeight;
}
Rect ScreenInfo::safeArea() {
    return gSafe;
}

void ScreenInfo::SetSize(float width, float height) {
    // The negated comparisons also catch NaN, which fails every ordering test.
    if (!(width > 0.0f) || !(height > 0.0f) || !std::isfinite(width) || !std::isfinite(height)) {
        Log::Errorf("ui", "screen size {}x{} refused", width, height);
        return;
    }
    // Compared before the size changes: a full-screen safe area grows with the screen, a smaller
    // one is only clipped.
    bool fullSafe = gSafe == Rect{0.0f, 0.0f, gWidth, gHeight};
    gWidth = width;
    gHeight = height;
    gSafe = fullSafe ? Rect{0.0f, 0.0f, width, height} : Clip(gSafe);
    OnChanged.Raise();
}

void ScreenInfo::SetSafeArea(Rect area) {
    gSafe = Clip(area);
    OnChanged.Raise();
}

void ScreenInfo::SetSafeAreaInsets(float top, float bottom) {
    top = std::max(0.0f, top);
    bottom = std::max(0.0f, bottom);
    SetSafeArea({0.0f, bottom, gWidth, gHeight - top - bottom});
}

// Raises no event, unlike the setters.
void ScreenInfo::Reset() {
    gWidth = DEFAULT_WIDTH;
    gHeight = DEFAULT_HEIGHT;
    gSafe = {0.0f, 0.0f, gWidth, gHeight};
}

} // namespace platform::ui

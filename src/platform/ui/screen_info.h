// The device screen as the UI sees it: a size in device pixels (origin bottom left, y up) and the
// safe area. The display backend writes it; the headless default is an upright 1080×1920 phone.
#pragma once

#include "platform/event.h"
#include "platform/math.h"

namespace platform::ui {

class ScreenInfo {
public:
    static constexpr float DEFAULT_WIDTH = 1080.0f;
    static constexpr float DEFAULT_HEIGHT = 1920.0f;

    static float width();
    static float height();
    static Vector2 size() { return {width(), height()}; }
    // In device pixels, inside the screen.
    static Rect safeArea();

    // Non-positive sizes are refused (logged). The safe area is clipped to the screen.
    static void SetSize(float width, float height);
    static void SetSafeArea(Rect area);
    // Insets from the top and bottom edge, as a notch simulation gives them.
    static void SetSafeAreaInsets(float top, float bottom);
    static void Reset();

    // Raised after a size or safe-area change.
    static Event<> OnChanged;
};

} // namespace platform::ui

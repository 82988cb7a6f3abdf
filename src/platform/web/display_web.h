// The page's canvas as a display: the drawable is the canvas's pixel buffer, pointer positions
// arrive in CSS pixels relative to the canvas and go through the same letterbox as a desktop
// window. html5.h callbacks queue engine events here until the next frame polls them.
#pragma once

#include "platform/backend.h"
#include "platform/display.h"

#include <array>

namespace platform::web {

class CanvasDisplay : public Display {
public:
    static constexpr const char* CANVAS = "#canvas";

    CanvasDisplay();
    ~CanvasDisplay() override;
    CanvasDisplay(const CanvasDisplay&) = delete;
    CanvasDisplay& operator=(const CanvasDisplay&) = delete;

    int drawableWidth() const override;
    int drawableHeight() const override;
    bool HasWindow() const override { return true; }

    // Matches the canvas's pixel buffer to its CSS size times the device pixel ratio.
    void FitCanvas();
    // Moves the events queued since the last poll into `queue`.
    void Poll(BackendEventQueue& queue);

    // html5.h callback bodies (CSS pixels relative to the canvas, top left origin).
    void MouseDown(float x, float y);
    void MouseMove(float x, float y);
    void MouseUp(float x, float y);
    void TouchDown(int identifier, float x, float y);
    void TouchMove(int identifier, float x, float y);
    void TouchUp(int identifier, float x, float y);
    void Focus(bool focused);

private:
    static constexpr int MOUSE_ID = -1;
    struct Finger {
        int identifier = 0;
        bool down = false;
        Vector2 last{0.0f};
    };

    Letterbox CssLetterbox() const;
    std::optional<Vector2> ToDevice(float x, float y) const;
    Vector2 ToDeviceClamped(float x, float y) const;
    int FingerSlot(int identifier, bool create);
    void CancelPointers();
    void Push(PointerEvent e);

    BackendEventQueue _pending;
    bool _mouseDown = false;
    Vector2 _mouseLast{0.0f};
    std::array<Finger, 10> _fingers{};
    bool _focused = true;
};

} // namespace platform::web

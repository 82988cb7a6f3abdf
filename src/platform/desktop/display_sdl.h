// The SDL window as a display: drawable size (HiDPI), the letterboxed device screen, and the
// translation of SDL mouse, finger and window events into engine events in device pixels.
#pragma once

#include "platform/backend.h"
#include "platform/display.h"

#include <SDL.h>

#include <array>

namespace platform::desktop {

class SdlDisplay : public Display {
public:
    explicit SdlDisplay(SDL_Window* window) : _window(window) {}

    int drawableWidth() const override;
    int drawableHeight() const override;
    bool HasWindow() const override { return true; }

    // Window point (logical, top left origin) to device pixels; nothing in a bar.
    std::optional<Vector2> WindowToDevice(float x, float y) const;
    // As WindowToDevice, but clamped onto the screen (a drag that leaves the screen goes on).
    Vector2 WindowToDeviceClamped(float x, float y) const;

    // Appends the engine events an SDL event stands for.
    void Translate(const SDL_Event& event, BackendEventQueue& queue);
    // Pointer-up for every pressed pointer (focus loss), at its last position.
    void CancelPointers(BackendEventQueue& queue);

private:
    static constexpr int MOUSE_ID = -1;
    struct Finger {
        SDL_FingerID sdl = 0;
        bool down = false;
        Vector2 last{0.0f};
    };

    Letterbox WindowLetterbox() const;
    int FingerSlot(SDL_FingerID id, bool create);

    SDL_Window* _window;
    bool _mouseDown = false;
    Vector2 _mouseLast{0.0f};
    std::array<Finger, 10> _fingers{};
};

} // namespace platform::desktop

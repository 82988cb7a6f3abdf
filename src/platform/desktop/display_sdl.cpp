// SDL display: window-to-device mapping through the letterbox and event translation. Mouse and
// touch emulation are off (set before SDL_Init), so each press arrives once: the mouse is
// pointer -1, fingers get ids 0..9 by slot.
#include "platform/desktop/display_sdl.h"

#include <algorithm>

namespace platform::desktop {

// Turns SDL events into engine events and window points into device pixels. Translate sends each
// pointer position through a letterbox fitted to the current window size, so a resize takes effect
// with the next event. A press counts only inside the device screen, but its moves and release are
// clamped onto it, so a drag may leave the screen and still end. _mouseDown and the finger slots
// remember which presses are open, and CancelPointers closes them when focus is lost.
int SdlDisplay::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    return w;
}

int SdlDisplay::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    return h;
}

Letterbox SdlDisplay::WindowLetterbox() const {
    int w = 0, h = 0;
    // Uses the logical window size, not the drawable size, because SDL reports mouse positions in
    // logical units.
    SDL_GetWindowSize(_window, &w, &h);
    return Letterbox::Fit(w, h, _device);
}

std::optional<Vector2> SdlDisplay::WindowToDevice(float x, float y) const {
    return WindowLetterbox().WindowToDevice({x, y}, _device);
}

Vector2 SdlDisplay::WindowToDeviceClamped(float x, float y) const {
    const Letterbox box = WindowLetterbox();
    const Rect& v = box.viewport;
    const float wx = std::clamp(x, v.x, v.x + v.width - 0.001f);
    // The viewport's y counts from the bottom of the window, while window points count from the
    // top. With a window 800 high, v.y 100 and height 600, top is 100 and wy stays within
    // 100..699.999. The 0.001 keeps the point short of the far edge.
    const float top = static_cast<float>(box.windowHeight) - (v.y + v.height);
    const float wy = std::clamp(y, top, top + v.height - 0.001f);
    return box.WindowToDevice({wx, wy}, _device).value_or(Vector2{0.0f});
}

// Finds the slot a held finger owns, or with create takes the lowest free one; -1 means unknown,
// or all ten in use. It stores the id but leaves `down` to the caller. If fingers 0 and 1 are held
// and 0 lifts, the next press becomes 0.
int SdlDisplay::FingerSlot(SDL_FingerID id, bool create) {
    for (std::size_t i = 0; i < _fingers.size(); ++i) {
        if (_fingers[i].down && _fingers[i].sdl == id) return static_cast<int>(i);
    }
    if (!create) return -1;
    for (std::size_t i = 0; i < _fingers.size(); ++i) {
        if (!_fingers[i].down) {
            _fingers[i].sdl = id;
            return static_cast<int>(i);
        }
    }
    return -1;
}

void SdlDisplay::Translate(const SDL_Event& e, BackendEventQueue& queue) {
    BackendEvent out;
    out.kind = BackendEvent::Kind::Pointer;
    switch (e.type) {
    case SDL_QUIT:
        out.kind = BackendEvent::Kind::Quit;
        queue.Push(out);
        return;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            // Releases are queued ahead of the focus event, so open presses end before the loss is
            // announced.
            CancelPointers(queue);
            out.kind = BackendEvent::Kind::Focus;
            out.focused = false;
            queue.Push(out);
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            out.kind = BackendEvent::Kind::Focus;
            out.focused = true;
            queue.Push(out);
        }
        return;
    case SDL_MOUSEBUTTONDOWN: {
        if (e.button.button != SDL_BUTTON_LEFT || _mouseDown) return;
        auto p = WindowToDevice(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        if (!p) return; // a press in a bar is not a press on the screen
        _mouseDown = true;
        _mouseLast = *p;
        out.pointer = {MOUSE_ID, *p, PointerPhase::Down};
        queue.Push(out);
        return;
    }
    case SDL_MOUSEMOTION:
        if (!_mouseDown) return;
        _mouseLast =
            WindowToDeviceClamped(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        out.pointer = {MOUSE_ID, _mouseLast, PointerPhase::Move};
        queue.Push(out);
        return;
    case SDL_MOUSEBUTTONUP:
        // A release whose press was ignored in a bar, or already cancelled, is dropped here.
        if (e.button.button != SDL_BUTTON_LEFT || !_mouseDown) return;
        _mouseDown = false;
        _mouseLast =
            WindowToDeviceClamped(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        out.pointer = {MOUSE_ID, _mouseLast, PointerPhase::Up};
        queue.Push(out);
        return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        int w = 0, h = 0;
        SDL_GetWindowSize(_window, &w, &h);
        // SDL gives finger positions as shares of the window: 0.5 in a window 1280 wide is 640.
        const float x = e.tfinger.x * static_cast<float>(w);
        const float y = e.tfinger.y * static_cast<float>(h);
        if (e.type == SDL_FINGERDOWN) {
            auto p = WindowToDevice(x, y);
            if (!p) return;
            const int slot = FingerSlot(e.tfinger.fingerId, true);
            if (slot < 0) return;
            _fingers[slot].down = true;
            _fingers[slot].last = *p;
            out.pointer = {slot, *p, PointerPhase::Down};
        } else {
            const int slot = FingerSlot(e.tfinger.fingerId, false);
            if (slot < 0) return;
            _fingers[slot].last = WindowToDeviceClamped(x, y);
            const bool up = e.type == SDL_FINGERUP;
            // Frees the slot for the next press; its index and last position still serve the event
            // below.
            if (up) _fingers[slot].down = false;
            out.pointer = {slot, _fingers[slot].last, up ? PointerPhase::Up : PointerPhase::Move};
        }
        queue.Push(out);
        return;
    }
    default:
        return;
    }
}

// Clearing the flags also makes Translate ignore the real release if it arrives later, so a press
// does not end twice.
void SdlDisplay::CancelPointers(BackendEventQueue& queue) {
    BackendEvent out;
    out.kind = BackendEvent::Kind::Pointer;
    if (_mouseDown) {
        _mouseDown = false;
        out.pointer = {MOUSE_ID, _mouseLast, PointerPhase::Up};
        queue.Push(out);
    }
    for (std::size_t i = 0; i < _fingers.size(); ++i) {
        if (!_fingers[i].down) continue;
        _fingers[i].down = false;
        out.pointer = {static_cast<int>(i), _fingers[i].last, PointerPhase::Up};
        queue.Push(out);
    }
}

} // namespace platform::desktop

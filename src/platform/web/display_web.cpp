// The canvas display: html5.h mouse, touch, focus and visibility callbacks turned into engine
// events in device pixels. The mouse is pointer -1, fingers get ids 0..9 by slot, as on the
// desktop. A hidden tab or a window that lost focus is a focus loss, so the autosave and the
// offline reward see what a phone's pause would give them.
#include "platform/web/display_web.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

namespace platform::web {
namespace {

// The canvas's top left in client (viewport) CSS pixels.
EM_JS(double, quavelo_canvas_left, (), {
    var c = document.getElementById('canvas');
    return c ? c.getBoundingClientRect().left : 0;
});
// Asked for on each event, not cached, because scrolling or a new page layout moves the canvas
// within the viewport.
EM_JS(double, quavelo_canvas_top, (), {
    var c = document.getElementById('canvas');
    return c ? c.getBoundingClientRect().top : 0;
});

CanvasDisplay* Self(void* user) {
    return static_cast<CanvasDisplay*>(user);
}

// Serves press, move and release alike. The return value tells html5.h whether to suppress the
// browser's default action: a press on the canvas is consumed, while moves and releases, heard on
// the whole window, are left to the page.
EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* user) {
    // Only the left button (0) plays. Moves skip the test because they are not about a button
    // changing state.
    if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    const float x = static_cast<float>(e->clientX - quavelo_canvas_left());
    const float y = static_cast<float>(e->clientY - quavelo_canvas_top());
    switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
        Self(user)->MouseDown(x, y);
        return EM_TRUE;
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
        Self(user)->MouseMove(x, y);
        return EM_FALSE;
    case EMSCRIPTEN_EVENT_MOUSEUP:
        Self(user)->MouseUp(x, y);
        return EM_FALSE;
    default:
        return EM_FALSE;
    }
}

// One browser event can carry several fingers, including ones that did nothing, so only the
// changed points are passed on. Touchend and touchcancel share the last branch: a cancelled touch
// is released like a lifted one.
EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    const double left = quavelo_canvas_left();
    const double top = quavelo_canvas_top();
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        const float x = static_cast<float>(t.clientX - left);
        const float y = static_cast<float>(t.clientY - top);
        const int id = static_cast<int>(t.identifier);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART)
            Self(user)->TouchDown(id, x, y);
        else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE)
            Self(user)->TouchMove(id, x, y);
        else
            Self(user)->TouchUp(id, x, y);
    }
    // The page must not scroll or zoom under a finger that plays.
    return EM_TRUE;
}

EM_BOOL OnFocus(int type, const EmscriptenFocusEvent*, void* user) {
    Self(user)->Focus(type == EMSCRIPTEN_EVENT_FOCUS);
    return EM_FALSE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    Self(user)->Focus(!e->hidden);
    return EM_FALSE;
}

} // namespace

// Each callback gets `this` as its user pointer, so the object must stay at one address for as
// long as the callbacks are registered. The closing FitCanvas gives the pixel buffer its size
// before anyone asks for the drawable size.
CanvasDisplay::CanvasDisplay() {
    emscripten_set_mousedown_callback(CANVAS, this, EM_TRUE, &OnMouse);
    // Moves and releases anywhere on the page: a drag that leaves the canvas goes on.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &OnMouse);
    emscripten_set_touchstart_callback(CANVAS, this, EM_TRUE, &OnTouch);
    emscripten_set_touchmove_callback(CANVAS, this, EM_TRUE, &OnTouch);
    emscripten_set_touchend_callback(CANVAS, this, EM_TRUE, &OnTouch);
    emscripten_set_touchcancel_callback(CANVAS, this, EM_TRUE, &OnTouch);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &OnFocus);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &OnFocus);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, &OnVisibility);
    FitCanvas();
}

// A null callback removes the handler. Every registration of the constructor needs its counterpart
// here, with the same target, or the browser would call into a destroyed object.
CanvasDisplay::~CanvasDisplay() {
    emscripten_set_mousedown_callback(CANVAS, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchstart_callback(CANVAS, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchmove_callback(CANVAS, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchend_callback(CANVAS, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchcancel_callback(CANVAS, nullptr, EM_TRUE, nullptr);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, nullptr);
}

int CanvasDisplay::drawableWidth() const {
    int w = 0, h = 0;
    emscripten_get_canvas_element_size(CANVAS, &w, &h);
    return w;
}

int CanvasDisplay::drawableHeight() const {
    int w = 0, h = 0;
    emscripten_get_canvas_element_size(CANVAS, &w, &h);
    return h;
}

// Example: a canvas of 360×640 CSS pixels at a device pixel ratio of 3 gets a 1080×1920 buffer. If
// the CSS size can't be read, the buffer stays as it is.
void CanvasDisplay::FitCanvas() {
    double cssW = 0.0, cssH = 0.0;
    if (emscripten_get_element_css_size(CANVAS, &cssW, &cssH) != EMSCRIPTEN_RESULT_SUCCESS) return;
    const double ratio = emscripten_get_device_pixel_ratio();
    // At least one pixel each way, so a collapsed canvas never gets an empty buffer.
    const int w = std::max(1, static_cast<int>(std::lround(cssW * ratio)));
    const int h = std::max(1, static_cast<int>(std::lround(cssH * ratio)));
    // Setting a canvas's size clears it even when the numbers are the same, so it is done only on
    // a real change; this runs on every poll.
    if (w != drawableWidth() || h != drawableHeight())
        emscripten_set_canvas_element_size(CANVAS, w, h);
}

void CanvasDisplay::Poll(BackendEventQueue& queue) {
    for (const BackendEvent& e : _pending) queue.Push(e);
    _pending.Clear();
}

// Built from the CSS size and not from the pixel buffer, because pointer positions arrive in CSS
// pixels.
Letterbox CanvasDisplay::CssLetterbox() const {
    double cssW = 0.0, cssH = 0.0;
    emscripten_get_element_css_size(CANVAS, &cssW, &cssH);
    return Letterbox::Fit(static_cast<int>(std::lround(cssW)), static_cast<int>(std::lround(cssH)),
                          _device);
}

std::optional<Vector2> CanvasDisplay::ToDevice(float x, float y) const {
    return CssLetterbox().WindowToDevice({x, y}, _device);
}

// For pointers already down: a position in a bar or off the canvas is pulled to the nearest point
// of the viewport, so a drag goes on along the edge.
Vector2 CanvasDisplay::ToDeviceClamped(float x, float y) const {
    const Letterbox box = CssLetterbox();
    const Rect& v = box.viewport;
    const float wx = std::clamp(x, v.x, v.x + v.width - 0.001f);
    // The viewport counts y from the bottom, the pointer from the top. With a window 800 high and
    // a viewport at y 50, 600 high, top is 800 - 650 = 150, and a pointer at y 900 is clamped to
    // 749.999. The 0.001 keeps it just inside the far edge.
    const float top = static_cast<float>(box.windowHeight) - (v.y + v.height);
    const float wy = std::clamp(y, top, top + v.height - 0.001f);
    return box.WindowToDevice({wx, wy}, _device).value_or(Vector2{0.0f});
}

void CanvasDisplay::Push(PointerEvent e) {
    BackendEvent out;
    out.kind = BackendEvent::Kind::Pointer;
    out.pointer = e;
    _pending.Push(out);
}

// Only an accepted press sets _mouseDown, and moves and releases are ignored without it. A press
// that began in a bar therefore produces no events at all, and neither does hovering.
void CanvasDisplay::MouseDown(float x, float y) {
    if (_mouseDown) return;
    auto p = ToDevice(x, y);
    if (!p) return; // a press in a bar is not a press on the screen
    _mouseDown = true;
    _mouseLast = *p;
    Push({MOUSE_ID, *p, PointerPhase::Down});
}

void CanvasDisplay::MouseMove(float x, float y) {
    if (!_mouseDown) return;
    _mouseLast = ToDeviceClamped(x, y);
    Push({MOUSE_ID, _mouseLast, PointerPhase::Move});
}

void CanvasDisplay::MouseUp(float x, float y) {
    if (!_mouseDown) return;
    _mouseDown = false;
    _mouseLast = ToDeviceClamped(x, y);
    Push({MOUSE_ID, _mouseLast, PointerPhase::Up});
}

// Maps the browser's arbitrary touch identifiers to the lowest free slot. Identifiers 7 and 12 get
// slots 0 and 1; once 7 lifts, the next new finger gets 0 while 12 keeps 1. Creating only notes
// the identifier: the caller must set `down`, or the slot still counts as free.
int CanvasDisplay::FingerSlot(int identifier, bool create) {
    for (std::size_t i = 0; i < _fingers.size(); ++i) {
        if (_fingers[i].down && _fingers[i].identifier == identifier) return static_cast<int>(i);
    }
    if (!create) return -1;
    for (std::size_t i = 0; i < _fingers.size(); ++i) {
        if (!_fingers[i].down) {
            _fingers[i].identifier = identifier;
            return static_cast<int>(i);
        }
    }
    // All ten slots are taken; the extra finger is ignored, its later moves and release included.
    return -1;
}

// The position is tested before a slot is sought, so a touch in a bar takes none.
void CanvasDisplay::TouchDown(int identifier, float x, float y) {
    auto p = ToDevice(x, y);
    if (!p) return;
    const int slot = FingerSlot(identifier, true);
    if (slot < 0) return;
    _fingers[slot].down = true;
    _fingers[slot].last = *p;
    Push({slot, *p, PointerPhase::Down});
}

void CanvasDisplay::TouchMove(int identifier, float x, float y) {
    const int slot = FingerSlot(identifier, false);
    if (slot < 0) return;
    _fingers[slot].last = ToDeviceClamped(x, y);
    Push({slot, _fingers[slot].last, PointerPhase::Move});
}

void CanvasDisplay::TouchUp(int identifier, float x, float y) {
    const int slot = FingerSlot(identifier, false);
    if (slot < 0) return;
    _fingers[slot].last = ToDeviceClamped(x, y);
    _fingers[slot].down = false;
    Push({slot, _fingers[slot].last, PointerPhase::Up});
}

void CanvasDisplay::Focus(bool focused) {
    // Blur and a hidden tab often come together: one change is one event.
    if (focused == _focused) return;
    _focused = focused;
    // Releases are queued ahead of the focus event, so no pointer is still held when the loss of
    // focus is read.
    if (!focused) CancelPointers();
    BackendEvent out;
    out.kind = BackendEvent::Kind::Focus;
    out.focused = focused;
    _pending.Push(out);
}

// Ends every held pointer at its last known position, as no new one comes with a focus change.
// Later moves or releases of the same press find nothing down and are dropped, so each Down gets
// exactly one Up.
void CanvasDisplay::CancelPointers() {
    if (_mouseDown) {
        _mouseDown = false;
        Push({MOUSE_ID, _mouseLast, PointerPhase::Up});
    }
    for (std::size_t i = 0; i < _fingers.size(); ++i) {
        if (!_fingers[i].down) continue;
        _fingers[i].down = false;
        Push({static_cast<int>(i), _fingers[i].last, PointerPhase::Up});
    }
}

} // namespace platform::web

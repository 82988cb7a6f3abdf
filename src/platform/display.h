// The device screen game code sees: a size in device pixels (the simulated phone), a safe area,
// and pointer positions with the origin at the bottom left and y up. A display backend
// (display_headless.cpp, desktop/display_sdl.cpp) supplies the window behind it, if any, and
// maps window coordinates onto the device screen.
#pragma once

#include "platform/math.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct DeviceScreen {
    static constexpr int DEFAULT_WIDTH = 1080;
    static constexpr int DEFAULT_HEIGHT = 1920;

    int width = DEFAULT_WIDTH;
    int height = DEFAULT_HEIGHT;
    // Insets in device pixels: a notch at the top, a gesture bar at the bottom.
    int safeTop = 0;
    int safeBottom = 0;

    // The part of the screen free of insets, origin bottom left.
    Rect safeArea() const {
        return {0.0f, static_cast<float>(safeBottom), static_cast<float>(width),
                static_cast<float>(height - safeTop - safeBottom)};
    }
    bool operator==(const DeviceScreen&) const = default;
};

// "WxH" with both sides positive ("1080x1920"); a message naming the flag and value otherwise.
std::optional<std::string> ParseScreenSize(std::string_view text, int& width, int& height);
// "TOP,BOTTOM" in device pixels, both ≥ 0.
std::optional<std::string> ParseSafeArea(std::string_view text, int& top, int& bottom);

// Where the device screen sits in a window: aspect kept, centred, plain bars around it.
struct Letterbox {
    // The device screen's rectangle in window pixels, origin bottom left.
    Rect viewport;
    // Window pixels per device pixel.
    float scale = 1.0f;
    int windowWidth = 0;
    int windowHeight = 0;

    static Letterbox Fit(int windowWidth, int windowHeight, const DeviceScreen& device);

    // A window point (origin top left, y down, as windowing systems report it) in device pixels
    // (origin bottom left, y up); nothing when it falls in a bar.
    std::optional<Vector2> WindowToDevice(Vector2 windowTopLeft, const DeviceScreen& device) const;
    // Device pixels to a window point, origin top left.
    Vector2 DeviceToWindow(Vector2 device, const DeviceScreen& device_) const;
};

class Display {
public:
    virtual ~Display() = default;

    const DeviceScreen& device() const { return _device; }
    void SetDevice(const DeviceScreen& device) { _device = device; }

    // The drawable size in pixels (a HiDPI window draws more pixels than its logical size).
    // Headless: the device size.
    virtual int drawableWidth() const = 0;
    virtual int drawableHeight() const = 0;
    virtual bool HasWindow() const = 0;
    Letterbox letterbox() const {
        return Letterbox::Fit(drawableWidth(), drawableHeight(), _device);
    }

    // The display in use: the one installed by the backend, else a headless one that follows
    // SetScreen.
    static Display& Current();
    // The backend owns the display; Install(nullptr) goes back to the headless one.
    static void Install(Display* display);

    // Shortcuts on the current display's device screen.
    static const DeviceScreen& Screen() { return Current().device(); }
    static void SetScreen(const DeviceScreen& device);
    static int width() { return Screen().width; }
    static int height() { return Screen().height; }
    static Rect safeArea() { return Screen().safeArea(); }

protected:
    DeviceScreen _device;
};

// No window and no GL: the drawable is the device screen, and pointer input arrives in device
// pixels already (the headless backend injects it).
std::unique_ptr<Display> CreateHeadlessDisplay(const DeviceScreen& device);

} // namespace platform

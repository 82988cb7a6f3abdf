// Device-screen flags, the letterbox arithmetic and the current-display switch, shared by every
// display backend.
#include "platform/display.h"

#include "platform/ui/screen_info.h"

#include <charconv>
#include <fmt/format.h>

namespace platform {
namespace {

// Turns flag text into screen sizes and insets, fits the device screen into a window, and decides
// which display answers static calls. The parsers work on locals and write the caller's outputs
// only after both numbers pass, so a failed parse changes nothing. Fit computes the scale and
// viewport that WindowToDevice and DeviceToWindow then use in opposite directions. SetScreen hands
// one device screen to the displays and to the UI layout.
bool ParseInt(std::string_view text, int& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // Parsing stops at the first character that is not part of the number, so the end check
    // rejects "1080p"; an out-of-range value sets ec.
    return ec == std::errc() && ptr == end;
}

class FallbackDisplay : public Display {
public:
    int drawableWidth() const override { return _device.width; }
    int drawableHeight() const override { return _device.height; }
    bool HasWindow() const override { return false; }
};

FallbackDisplay& Fallback() {
    static FallbackDisplay display;
    return display;
}

Display* g_installed = nullptr;

} // namespace

std::optional<std::string> ParseScreenSize(std::string_view text, int& width, int& height) {
    const auto x = text.find_first_of("xX");
    int w = 0, h = 0;
    // The separator test comes first because npos + 1 wraps to 0 and the second parse would then
    // read the whole text. "10x20x30" fails, as "20x30" is not one number.
    if (x == std::string_view::npos || !ParseInt(text.substr(0, x), w) ||
        !ParseInt(text.substr(x + 1), h) || w <= 0 || h <= 0 || w > 16384 || h > 16384) {
        return fmt::format("expected WxH with positive sides, got '{}'", text);
    }
    width = w;
    height = h;
    return std::nullopt;
}

std::optional<std::string> ParseSafeArea(std::string_view text, int& top, int& bottom) {
    const auto comma = text.find(',');
    int t = 0, b = 0;
    if (comma == std::string_view::npos || !ParseInt(text.substr(0, comma), t) ||
        !ParseInt(text.substr(comma + 1), b) || t < 0 || b < 0) {
        return fmt::format("expected TOP,BOTTOM in device pixels (both >= 0), got '{}'", text);
    }
    top = t;
    bottom = b;
    return std::nullopt;
}

Letterbox Letterbox::Fit(int windowWidth, int windowHeight, const DeviceScreen& device) {
    Letterbox box;
    box.windowWidth = windowWidth;
    box.windowHeight = windowHeight;
    // Returns before the divisions below can meet a zero side; scale keeps its default of 1.
    if (windowWidth <= 0 || windowHeight <= 0 || device.width <= 0 || device.height <= 0) {
        return box;
    }
    const float sx = static_cast<float>(windowWidth) / static_cast<float>(device.width);
    const float sy = static_cast<float>(windowHeight) / static_cast<float>(device.height);
    // The smaller ratio makes both sides fit. A 1080x1920 device in a 1920x1080 window gives 1.78
    // and 0.5625, so the viewport is 607.5x1080 and starts at x = 656.25.
    box.scale = sx < sy ? sx : sy;
    const float w = static_cast<float>(device.width) * box.scale;
    const float h = static_cast<float>(device.height) * box.scale;
    box.viewport = {(static_cast<float>(windowWidth) - w) * 0.5f,
                    (static_cast<float>(windowHeight) - h) * 0.5f, w, h};
    return box;
}

std::optional<Vector2> Letterbox::WindowToDevice(Vector2 windowTopLeft,
                                                 const DeviceScreen& device) const {
    if (scale <= 0.0f) return std::nullopt;
    const Vector2 bottomLeft{windowTopLeft.x, static_cast<float>(windowHeight) - windowTopLeft.y};
    // Window pixel rows [0, H) from the top are (0, H] from the bottom.
    if (bottomLeft.x < viewport.x || bottomLeft.x >= viewport.xMax() ||
        bottomLeft.y <= viewport.y || bottomLeft.y > viewport.yMax()) {
        return std::nullopt;
    }
    // With that same window, its centre (960, 540) becomes (303.75 / 0.5625, 540 / 0.5625) = (540,
    // 960), the device's centre.
    Vector2 d{(bottomLeft.x - viewport.x) / scale, (bottomLeft.y - viewport.y) / scale};
    // Rounding at the far edge must not leave the screen.
    d.x = d.x < static_cast<float>(device.width) ? d.x : static_cast<float>(device.width);
    d.y = d.y < static_cast<float>(device.height) ? d.y : static_cast<float>(device.height);
    return d;
}

Vector2 Letterbox::DeviceToWindow(Vector2 device, const DeviceScreen&) const {
    const Vector2 bottomLeft{viewport.x + device.x * scale, viewport.y + device.y * scale};
    return {bottomLeft.x, static_cast<float>(windowHeight) - bottomLeft.y};
}

Display& Display::Current() {
    return g_installed != nullptr ? *g_installed : Fallback();
}

void Display::Install(Display* display) {
    // Just the pointer is kept, so the owner must install another display or null before
    // destroying this one.
    g_installed = display;
}

void Display::SetScreen(const DeviceScreen& device) {
    // Updated even while another display is installed, so a later Install(nullptr) shows the same
    // screen.
    Fallback().SetDevice(device);
    if (g_installed != nullptr) g_installed->SetDevice(device);
    // The UI lays itself out on the same device screen.
    ui::ScreenInfo::SetSize(static_cast<float>(device.width), static_cast<float>(device.height));
    ui::ScreenInfo::SetSafeAreaInsets(static_cast<float>(device.safeTop),
                                      static_cast<float>(device.safeBottom));
}

} // namespace platform

// Device-screen flags and the letterbox mapping between window points and device pixels.
#include "platform/display.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>

namespace {

using platform::DeviceScreen;
using platform::Letterbox;
using platform::Vector2;

TEST(Display, ParsesScreenSizeAndSafeAreaFlags) {
    struct Case {
        const char* text;
        bool ok;
        int a, b;
    };
    // The separator may be x or X, and both sides must be positive with nothing left over. For
    // refused texts a and b are unused fillers, since only the error is checked.
    const std::array sizes{Case{"1080x1920", true, 1080, 1920},
                           Case{"900X900", true, 900, 900},
                           Case{"0x100", false, 0, 0},
                           Case{"100x", false, 0, 0},
                           Case{"-5x100", false, 0, 0},
                           Case{"100x100x3", false, 0, 0},
                           Case{"wide", false, 0, 0}};
    for (const Case& c : sizes) {
        // Starting at -1, a value no accepted case expects, shows that the parser really wrote
        // both outputs.
        int w = -1, h = -1;
        const auto error = platform::ParseScreenSize(c.text, w, h);
        EXPECT_EQ(!error.has_value(), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(w, c.a) << c.text;
            EXPECT_EQ(h, c.b) << c.text;
        } else {
            // The error message has to quote the offending text, so a user can see which flag
            // value was refused.
            EXPECT_NE(error->find(c.text), std::string::npos) << *error;
        }
    }
    // Unlike a screen side, an inset may be zero; negative, missing and non-numeric values are
    // refused.
    const std::array insets{Case{"80,0", true, 80, 0}, Case{"0,0", true, 0, 0},
                            Case{"80", false, 0, 0}, Case{"-1,0", false, 0, 0},
                            Case{"a,b", false, 0, 0}};
    for (const Case& c : insets) {
        int top = -1, bottom = -1;
        EXPECT_EQ(!platform::ParseSafeArea(c.text, top, bottom).has_value(), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(top, c.a);
            EXPECT_EQ(bottom, c.b);
        }
    }
}

TEST(Display, SafeAreaLeavesTheInsetsOut) {
    DeviceScreen screen;
    screen.safeTop = 80;
    screen.safeBottom = 30;
    const platform::Rect area = screen.safeArea();
    // The rectangle's y grows upwards from the bottom edge, so it starts at the bottom inset, 30.
    // Both insets come off the height: 1920 - 80 - 30 = 1810. The width is untouched.
    EXPECT_EQ(area.y, 30.0f);
    EXPECT_EQ(area.height, 1920.0f - 110.0f);
    EXPECT_EQ(area.width, 1080.0f);
}

TEST(Display, LetterboxMapsWindowPointsToDevicePixels) {
    const DeviceScreen device; // 1080 x 1920
    struct Case {
        int windowW, windowH;
        Vector2 window;                // top-left origin
        std::optional<Vector2> device; // bottom-left origin, nothing in a bar
    };
    // The y axis flips between the two spaces. The left and top edges belong to the screen, the
    // right and bottom edges do not, hence nothing at (540, 960). In the 900 square the scale is
    // 900 / 1920 = 0.46875 and each bar is (900 - 506.25) / 2 = 196.875 wide, so that x is device
    // 0 and 0.46875 above the bottom is device y 1. In the 540 x 1200 window the bars are (1200 -
    // 960) / 2 = 120 high, so y 50 misses the screen.
    const std::array cases{
        // Exact 9:16 at half scale: the top-left window corner is the device's top-left.
        Case{540, 960, {0.0f, 0.0f}, Vector2{0.0f, 1920.0f}},
        Case{540, 960, {270.0f, 480.0f}, Vector2{540.0f, 960.0f}},
        Case{540, 960, {540.0f, 960.0f}, std::nullopt},
        // Square window: the screen is 506.25 wide, centred; bars left and right.
        Case{900, 900, {450.0f, 450.0f}, Vector2{540.0f, 960.0f}},
        Case{900, 900, {100.0f, 450.0f}, std::nullopt},
        Case{900, 900, {800.0f, 450.0f}, std::nullopt},
        Case{900, 900, {196.875f, 900.0f - 0.46875f}, Vector2{0.0f, 1.0f}},
        // Tall window: bars above and below.
        Case{540, 1200, {270.0f, 50.0f}, std::nullopt},
        Case{540, 1200, {270.0f, 600.0f}, Vector2{540.0f, 960.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.windowW << "x" << c.windowH << " at (" << c.window.x
                                        << ", " << c.window.y << ")");
        const Letterbox box = Letterbox::Fit(c.windowW, c.windowH, device);
        const auto mapped = box.WindowToDevice(c.window, device);
        // This must stop the test on a mismatch, because c.device is dereferenced below whenever
        // mapped has a value.
        ASSERT_EQ(mapped.has_value(), c.device.has_value());
        if (mapped) {
            EXPECT_NEAR(mapped->x, c.device->x, 0.01f);
            EXPECT_NEAR(mapped->y, c.device->y, 0.01f);
            // And back again.
            const Vector2 back = box.DeviceToWindow(*mapped, device);
            // DeviceToWindow must undo both the scale and the bar offset, so the round trip ends
            // at the starting window point within the tolerance.
            EXPECT_NEAR(back.x, c.window.x, 0.01f);
            EXPECT_NEAR(back.y, c.window.y, 0.01f);
        }
    }
}

TEST(Display, SetScreenReachesTheInstalledDisplay) {
    auto headless = platform::CreateHeadlessDisplay({});
    // Install receives a raw pointer while the test keeps ownership. It is replaced by null below,
    // before headless is destroyed at the end of the scope.
    platform::Display::Install(headless.get());
    platform::Display::SetScreen({1080, 2400, 80, 0});
    EXPECT_EQ(platform::Display::height(), 2400);
    EXPECT_EQ(headless->drawableHeight(), 2400);
    // 2400 less the insets of 80 and 0 leaves 2320.
    EXPECT_EQ(platform::Display::safeArea().height, 2320.0f);
    EXPECT_FALSE(platform::Display::Current().HasWindow());
    platform::Display::Install(nullptr);
    EXPECT_EQ(platform::Display::height(), 2400); // the fallback follows SetScreen too
}

} // namespace

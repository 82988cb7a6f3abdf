// The running passage as the screenshot command draws it: the game started on a fresh data
// folder, tutorials skipped, and pictures after 900 and 1200 frames. Ferries must show on the
// water between the piers, the HUD must carry a money amount, and the passage must move.
#include "ScreenImage.h"

#include "platform/palette.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace {

using platform::Rect;
using screentest::Image;

struct Shot {
    std::string output;
    int status = -1;
    Image image;
};

Shot RunScreenshot(const std::string& dir, int frames) {
    const std::string png = dir + "/passage_1_" + std::to_string(frames) + ".png";
    const std::string data = dir + "/data_" + std::to_string(frames);
    const std::string command = std::string("SDL_VIDEODRIVER=offscreen ") + QUAVELO_BINARY_PATH +
                                " --frames " + std::to_string(frames) +
                                " --skip-tutorials --data-dir " + data + " --screenshot " + png +
                                " 2>" + dir + "/stderr_" + std::to_string(frames) + ".txt";
    Shot shot;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return shot;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) shot.output += buffer;
    shot.status = pclose(pipe);
    int w = 0, h = 0, channels = 0;
    if (unsigned char* pixels = stbi_load(png.c_str(), &w, &h, &channels, 4)) {
        shot.image = {
            w, h, std::vector<unsigned char>(pixels, pixels + static_cast<std::size_t>(w) * h * 4)};
        stbi_image_free(pixels);
    }
    return shot;
}

// Fractions of the 9:16 picture. The passage area is the water between the two piers that the
// ferries circle; the money text sits in the HUD's money bar, right of its coin.
Rect Fraction(const Image& image, float x, float y, float w, float h) {
    const auto iw = static_cast<float>(image.width), ih = static_cast<float>(image.height);
    return {x * iw, y * ih, w * iw, h * ih};
}
Rect PassageArea(const Image& image) {
    return Fraction(image, 0.08f, 0.22f, 0.84f, 0.56f);
}
Rect MoneyText(const Image& image) {
    return Fraction(image, 0.13f, 0.03f, 0.22f, 0.045f);
}

bool DarkText(const unsigned char* p) {
    return screentest::ToHsv(p).v < 0.35f;
}

// Share of `r` where `test` holds in `a` but not at the same pixel of `b`: what moved there.
float ShareOnlyIn(const Image& a, const Image& b, Rect r,
                  const std::function<bool(const unsigned char*)>& test) {
    return a.ShareWhere(r, [&](const unsigned char* p) {
        const std::size_t offset = static_cast<std::size_t>(p - a.rgba.data());
        return test(p) && !test(b.rgba.data() + offset);
    });
}

TEST(Screenshot, RunningPassage) {
    const char* tmp = std::getenv("QUAVELO_TEST_TMP");
    const std::string dir = std::string(tmp && *tmp ? tmp : "/tmp") + "/running_passage";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const Shot early = RunScreenshot(dir, 900);
    const Shot late = RunScreenshot(dir, 1200);
    for (const Shot* shot : {&early, &late}) {
        ASSERT_EQ(shot->status, 0) << shot->output;
        ASSERT_NE(shot->output.find("screenshot: "), std::string::npos) << shot->output;
        ASSERT_GT(shot->image.width, 0) << "no PNG written";
        EXPECT_EQ(shot->image.width * 16, shot->image.height * 9) << "a 9:16 picture";
    }
    const Image& image = late.image;
    // The small ferry's hull, lit or in shade. Other red things (roofs) stand still, so the
    // hull pixels that are new since frame 900 can only be a vessel under way.
    const screentest::HsvRange hull =
        screentest::Around(platform::Palette::Get("hull_red"), 10.0f, 0.3f);
    const auto isHull = [&hull](const unsigned char* p) {
        return hull.Contains(screentest::ToHsv(p));
    };
    const Rect area = PassageArea(image);
    EXPECT_GT(image.Share(area, hull), 0.004f) << "no ferry on the water";
    EXPECT_GT(ShareOnlyIn(late.image, early.image, area, isHull), 0.003f)
        << "no ferry moved between frames 900 and 1200";
    EXPECT_GT(ShareOnlyIn(early.image, late.image, area, isHull), 0.003f)
        << "the ferry of frame 900 is still where it was";
    EXPECT_GT(image.ShareWhere(MoneyText(image), &DarkText), 0.03f) << "no money in the HUD";
}

} // namespace

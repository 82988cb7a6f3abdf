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

float ShareChanged(const Image& a, const Image& b, Rect r) {
    int changed = 0, total = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y) {
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * a.width + x) * 4;
            int d = 0;
            for (int c = 0; c < 3; ++c) d += std::abs(a.rgba[i + c] - b.rgba[i + c]);
            changed += d > 24 ? 1 : 0;
            ++total;
        }
    }
    return total > 0 ? static_cast<float>(changed) / static_cast<float>(total) : 0.0f;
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
    // The small ferry's hull, lit or in shade.
    const screentest::HsvRange hull =
        screentest::Around(platform::Palette::Get("hull_red"), 10.0f, 0.3f);
    EXPECT_GT(image.Share(PassageArea(image), hull), 0.004f) << "no ferry on the water";
    EXPECT_GT(image.ShareWhere(MoneyText(image), &DarkText), 0.03f) << "no money in the HUD";
    EXPECT_GT(ShareChanged(early.image, late.image, PassageArea(image)), 0.002f)
        << "the passage stood still between frames 900 and 1200";
}

} // namespace

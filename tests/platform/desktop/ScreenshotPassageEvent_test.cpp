// The passage-event review shot: a fresh game with a pearl forced onto passage_1 (the shot's
// script taps the development control before any drawn timer can fall due). The pearl's pink
// shell and its white pearl must show where the passage's appear point is drawn, and nowhere
// is the shell's pink in a fresh game without the event.
#include "ScreenImage.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using platform::Rect;
using screentest::Image;

Image Render(const std::string& dir, const std::string& script, int* status) {
    const std::string binary = QUAVELO_BINARY_PATH;
    const std::string png = dir + "/passage-event.png";
    std::filesystem::remove_all(dir + "/data");
    const std::string command = "SDL_VIDEODRIVER=offscreen '" + binary +
                                "' --dev --skip-tutorials --frames 90 --data-dir '" + dir +
                                "/data' --script '" + script + "' --screenshot '" + png + "' > '" +
                                dir + "/log.txt' 2>&1";
    *status = std::system(command.c_str());
    Image image;
    int w = 0, h = 0, channels = 0;
    if (unsigned char* pixels = stbi_load(png.c_str(), &w, &h, &channels, 4)) {
        image = {w, h,
                 std::vector<unsigned char>(pixels, pixels + static_cast<std::size_t>(w) * h * 4)};
        stbi_image_free(pixels);
    }
    std::filesystem::remove(png);
    return image;
}

// Around passage_1's appear point as the map's camera draws it on the 9:16 shot.
Rect PearlArea(const Image& image) {
    const auto w = static_cast<float>(image.width), h = static_cast<float>(image.height);
    return {0.2f * w, 0.28f * h, 0.42f * w, 0.24f * h};
}

} // namespace

TEST(Screenshot, PassageEvent) {
    const char* tmp = std::getenv("QUAVELO_TEST_TMP");
    const std::string dir = std::string(tmp && *tmp ? tmp : "/tmp") + "/passage_event_shot";
    std::filesystem::create_directories(dir);
    const std::string tests = QUAVELO_TEST_DIR;
    int status = -1;
    const Image shot = Render(dir, tests + "/fixtures/shots/passage_event.json", &status);
    ASSERT_EQ(status, 0) << "see " << dir << "/log.txt";
    ASSERT_EQ(shot.width, 540);
    ASSERT_EQ(shot.height, 960);

    // The shell's pink, lit or in shade, and the pearl's near-white.
    const screentest::HsvRange shell =
        screentest::Around(platform::Color{0.91f, 0.435f, 0.627f, 1.0f}, 14.0f, 0.3f);
    auto isPearl = [](const unsigned char* p) {
        const screentest::Hsv c = screentest::ToHsv(p);
        return c.s < 0.12f && c.v > 0.75f;
    };
    const Rect area = PearlArea(shot);
    EXPECT_GT(shot.Share(area, shell), 0.03f) << "no pearl shell at the appear point";
    EXPECT_GT(shot.ShareWhere(area, isPearl), 0.01f) << "no pearl in its shell";

    // The same run without the tap: nothing of that pink there.
    const std::string empty = dir + "/no_event.json";
    {
        std::FILE* f = std::fopen(empty.c_str(), "w");
        std::fputs("[]\n", f);
        std::fclose(f);
    }
    const Image plain = Render(dir, empty, &status);
    ASSERT_EQ(status, 0) << "see " << dir << "/log.txt";
    EXPECT_LT(plain.Share(PearlArea(plain), shell), 0.002f);
}

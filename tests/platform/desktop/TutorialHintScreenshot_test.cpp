// The first tutorial hand as a fresh player sees it: `quavelo --screenshot` at the moment the
// ButtonUpgrade hint has been up for a second. Inside the rectangle the run logs for the hint,
// the hand's palette colour covers a good part of the picture; in the same frame of a run with
// the tutorials skipped, that colour is all but absent there.
#include "ScreenImage.h"

#include "platform/display.h"
#include "platform/palette.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace {

using platform::Rect;
using screentest::Image;

struct Shot {
    int status = -1;
    std::string log;
    Image image;
};

Shot Take(const std::string& dir, const std::string& name, const std::string& args) {
    const std::string png = dir + "/" + name + ".png";
    const std::string err = dir + "/" + name + ".log";
    const std::string data = dir + "/" + name + "_data";
    std::filesystem::create_directories(data);
    const std::string cmd = std::string("SDL_VIDEODRIVER=offscreen '") + QUAVELO_BINARY_PATH +
                            "' --headless --data-dir '" + data + "' " + args + " --screenshot '" +
                            png + "' > /dev/null 2> '" + err + "'";
    Shot shot;
    shot.status = std::system(cmd.c_str());
    std::ifstream in(err);
    std::stringstream ss;
    ss << in.rdbuf();
    shot.log = ss.str();
    int w = 0, h = 0, channels = 0;
    if (unsigned char* pixels = stbi_load(png.c_str(), &w, &h, &channels, 4)) {
        shot.image = {
            w, h, std::vector<unsigned char>(pixels, pixels + static_cast<std::size_t>(w) * h * 4)};
        stbi_image_free(pixels);
    }
    return shot;
}

} // namespace

TEST(Screenshot, TutorialHint) {
    const char* tmp = std::getenv("QUAVELO_TEST_TMP");
    const std::string dir = std::string(tmp && *tmp ? tmp : "/tmp") + "/tutorial_hint_shot";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string script =
        std::string(QUAVELO_TEST_DIR) + "/fixtures/tutorial/shot_button_upgrade.json";
    const Shot hint = Take(dir, "hint", "--frames 36000 --script '" + script + "'");
    ASSERT_EQ(hint.status, 0) << hint.log;
    ASSERT_EQ(hint.image.width, 540) << "no PNG written\n" << hint.log;
    ASSERT_EQ(hint.image.height, 960);

    // "I <frame> tutorial: hint ButtonUpgrade at x,y,w,h" (device pixels, y up).
    std::smatch m;
    const std::regex line(R"(I (\d+) tutorial: hint ButtonUpgrade at (-?\d+),(-?\d+),(\d+),(\d+))");
    ASSERT_TRUE(std::regex_search(hint.log, m, line)) << hint.log;
    const Rect device{std::stof(m[2]), std::stof(m[3]), std::stof(m[4]), std::stof(m[5])};
    // The script quits 60 frames after the hint; the skipped run stops on the same frame.
    const int lastFrame = std::stoi(m[1]) + 60;

    const Shot skipped =
        Take(dir, "skipped", "--skip-tutorials --frames " + std::to_string(lastFrame));
    ASSERT_EQ(skipped.status, 0) << skipped.log;
    ASSERT_EQ(skipped.image.width, 540);

    platform::Display::SetScreen({});
    const Rect r = screentest::DeviceToImage(device, platform::Display::Screen(), hint.image);
    const platform::Color hand = platform::Palette::Get("tutorial_hand");
    const float withHint = hint.image.ShareNear(r, hand, 40);
    const float without = skipped.image.ShareNear(r, hand, 40);
    EXPECT_GE(withHint, 0.25f) << "rect " << r.x << "," << r.y << " " << r.width << "x" << r.height;
    EXPECT_LE(without, 0.01f);
}

// Passage_2 after its hangar is bought, as the screenshot command draws it at frames 900 and
// 1200: the helicopter's body must show in the passage and have moved between the two
// pictures, and the boat must leave its white wake on the water.
#include "ScreenImage.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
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

std::string RunCommand(const std::string& command, int* status) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return out;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
    *status = pclose(pipe);
    return out;
}

Shot RunScreenshot(const std::string& dir, int frames) {
    const std::string binary = QUAVELO_BINARY_PATH;
    const std::string tests = QUAVELO_TEST_DIR;
    const std::string data = dir + "/data_" + std::to_string(frames);
    const std::string png = dir + "/helicopters_" + std::to_string(frames) + ".png";
    int packed = -1;
    RunCommand("bash '" + tests + "/fixtures/loop/pack.sh' '" + binary + "' '" + data + "' 2>&1",
               &packed);
    Shot shot;
    shot.output = RunCommand("SDL_VIDEODRIVER=offscreen '" + binary + "' --frames " +
                                 std::to_string(frames) + " --data-dir '" + data + "' --script '" +
                                 tests + "/fixtures/goods/hangar.json' --screenshot '" + png +
                                 "' 2>" + dir + "/stderr_" + std::to_string(frames) + ".txt",
                             &shot.status);
    int w = 0, h = 0, channels = 0;
    if (unsigned char* pixels = stbi_load(png.c_str(), &w, &h, &channels, 4)) {
        shot.image = {
            w, h, std::vector<unsigned char>(pixels, pixels + static_cast<std::size_t>(w) * h * 4)};
        stbi_image_free(pixels);
    }
    return shot;
}

Rect PassageArea(const Image& image) {
    const auto iw = static_cast<float>(image.width), ih = static_cast<float>(image.height);
    return {0.0f, 0.12f * ih, iw, 0.70f * ih};
}

} // namespace

TEST(Screenshot, Helicopters) {
    const char* tmp = std::getenv("QUAVELO_TEST_TMP");
    const std::string dir = std::string(tmp && *tmp ? tmp : "/tmp") + "/helicopters_shot";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const Shot early = RunScreenshot(dir, 900);
    const Shot late = RunScreenshot(dir, 1200);
    for (const Shot* shot : {&early, &late}) {
        ASSERT_EQ(shot->status, 0) << shot->output;
        ASSERT_GT(shot->image.width, 0) << "no PNG written";
    }
    // The helicopter's blue body, lit or in shade; nothing else of the passage is this blue.
    const screentest::HsvRange body =
        screentest::Around(platform::Color{0.2f, 0.45f, 0.85f, 1.0f}, 12.0f, 0.3f);
    auto isBody = [&body](const unsigned char* p) { return body.Contains(screentest::ToHsv(p)); };
    const Rect area = PassageArea(late.image);
    const float seenEarly = early.image.ShareWhere(area, isBody);
    const float seenLate = late.image.ShareWhere(area, isBody);
    EXPECT_GT(std::max(seenEarly, seenLate), 0.0005f) << "no helicopter in the passage";
    // Body pixels in one picture and not at the same place in the other: it flew (it may have
    // left the view, or come into it).
    auto onlyIn = [&](const Image& a, const Image& b) {
        return a.ShareWhere(area, [&](const unsigned char* p) {
            const std::size_t offset = static_cast<std::size_t>(p - a.rgba.data());
            return isBody(p) && !isBody(b.rgba.data() + offset);
        });
    };
    EXPECT_GT(std::max(onlyIn(late.image, early.image), onlyIn(early.image, late.image)), 0.0003f)
        << "the helicopter did not move between frames 900 and 1200";
    // Wake particles: near-white, unsaturated specks on the water.
    auto isFoam = [](const unsigned char* p) {
        const screentest::Hsv c = screentest::ToHsv(p);
        return c.s < 0.12f && c.v > 0.9f;
    };
    const float foam =
        std::max(early.image.ShareWhere(area, isFoam), late.image.ShareWhere(area, isFoam));
    EXPECT_GT(foam, 0.0002f) << "no boat wake drawn";
}

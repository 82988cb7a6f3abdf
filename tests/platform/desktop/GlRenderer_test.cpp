// Screenshot tests: the real renderer on SDL's offscreen driver, checked by colour ranges in
// rectangles of the picture (no pixel goldens). No GL context is a failure, not a skip.
#include "ScreenImage.h"
#include "platform/camera.h"
#include "platform/desktop/desktop.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/mesh.h"
#include "platform/mesh_renderer.h"
#include "platform/model_recipe.h"
#include "platform/object.h"
#include "platform/palette.h"
#include "platform/post_process.h"
#include "platform/scene.h"
#include "platform/scene_dressing.h"
#include "platform/sprite_mask.h"
#include "platform/sprite_renderer.h"
#include "platform/ui_draw_list.h"
#include "platform/world_label.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using platform::Rect;
using screentest::HsvRange;
using screentest::Image;

constexpr HsvRange WATER{"water", 160.0f, 200.0f, 0.25f, 0.3f};
constexpr HsvRange SAND{"sand", 30.0f, 55.0f, 0.2f, 0.5f};
constexpr HsvRange GRASS{"grass", 75.0f, 130.0f, 0.3f, 0.3f};

// An engine on the offscreen driver with the continent backdrop loaded.
class ScreenshotScene {
public:
    explicit ScreenshotScene(int width, int height) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        platform::Display::SetScreen({});
        platform::WindowOptions options;
        options.width = width;
        options.height = height;
        options.offscreen = true;
        options.fixedStep = true;
        auto backend = platform::desktop::CreateSdlBackend(options, error);
        renderer = backend.get();
        if (!backend) return;
        platform::EngineConfig config;
        config.headless = false;
        config.backend = std::move(backend);
        engine = std::make_unique<platform::Engine>(std::move(config));
        platform::SceneManager::Register("Backdrop", [](platform::Scene& scene) {
            auto r = platform::BuildSceneDressing(scene, "scenes/ContinentMap");
            EXPECT_TRUE(r.ok()) << r.error();
        });
        platform::SceneManager::LoadScene("Backdrop");
    }

    Image Capture(int frames) {
        engine->RunFrames(frames);
        renderer->DrawFrame();
        Image image;
        auto r = renderer->ReadPixels(image.rgba, image.width, image.height);
        EXPECT_TRUE(r.ok()) << r.error();
        return image;
    }

    std::string error;
    platform::RenderBackend* renderer = nullptr;
    std::unique_ptr<platform::Engine> engine;
};

TEST(Screenshot, BackdropShowsWaterSandAndGrass) {
    ScreenshotScene scene(540, 960);
    ASSERT_NE(scene.renderer, nullptr) << "no GL context: " << scene.error;
    const Image image = scene.Capture(10);
    ASSERT_EQ(image.width, 540);
    ASSERT_EQ(image.height, 960);
    // The middle band between the islands is open sea; the islands show sand and grass.
    const Rect middle{0.0f, 400.0f, 540.0f, 160.0f};
    EXPECT_GT(image.Share(middle, WATER), 0.6f);
    const Rect whole{0.0f, 0.0f, 540.0f, 960.0f};
    EXPECT_GT(image.Share(whole, WATER), 0.35f);
    EXPECT_GT(image.Share(whole, SAND), 0.02f);
    EXPECT_GT(image.Share(whole, GRASS), 0.04f);
    EXPECT_LE(scene.renderer->LastDrawCalls(), 20);
}

TEST(Screenshot, WideWindowGetsLetterboxBars) {
    // Table: window size → where the bars are (image pixels, top left origin).
    struct Case {
        int width, height;
        Rect bar, screen;
    };
    const std::array cases{
        Case{900, 900, Rect{0.0f, 0.0f, 180.0f, 900.0f}, Rect{260.0f, 350.0f, 380.0f, 200.0f}},
        Case{540, 1200, Rect{0.0f, 0.0f, 540.0f, 110.0f}, Rect{0.0f, 500.0f, 540.0f, 120.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        ScreenshotScene scene(c.width, c.height);
        ASSERT_NE(scene.renderer, nullptr) << "no GL context: " << scene.error;
        const Image image = scene.Capture(3);
        EXPECT_GT(image.ShareNear(c.bar, platform::Palette::Get("letterbox"), 3), 0.98f);
        EXPECT_GT(image.Share(c.screen, WATER), 0.5f);
        scene.engine->Shutdown();
    }
}

TEST(Screenshot, UiDrawListIsDrawnOverTheScene) {
    ScreenshotScene scene(540, 960);
    ASSERT_NE(scene.renderer, nullptr) << "no GL context: " << scene.error;
    // A bar across the top of the device screen in the HUD colour (device pixels, y up).
    platform::UiDrawList list;
    const platform::Color c = platform::Palette::Get("hud_bar");
    platform::UiVertex v;
    v.r = platform::ColorByte(c.r);
    v.g = platform::ColorByte(c.g);
    v.b = platform::ColorByte(c.b);
    auto at = [&](float x, float y) {
        platform::UiVertex p = v;
        p.x = x;
        p.y = y;
        return p;
    };
    list.AddQuad(at(0, 1720), at(1080, 1720), at(1080, 1920), at(0, 1920));
    platform::UiDrawLists::Register(&list);
    const Image image = scene.Capture(2);
    platform::UiDrawLists::Unregister(&list);
    // 200 device pixels at half scale: the top 100 image rows.
    EXPECT_GT(image.ShareNear({0.0f, 2.0f, 540.0f, 96.0f}, c, 3), 0.98f);
    EXPECT_GT(image.Share({0.0f, 400.0f, 540.0f, 160.0f}, WATER), 0.6f);
}

TEST(Screenshot, WorldLabelIsDrawnAtItsAnchorOverTheScene) {
    ScreenshotScene scene(540, 960);
    ASSERT_NE(scene.renderer, nullptr) << "no GL context: " << scene.error;
    // Over open water between the islands, big enough to measure.
    auto* object = platform::GameObject::Create("Label");
    object->transform().SetPosition({0.0f, 1.0f, 0.0f});
    auto* label = object->AddComponent<platform::WorldLabel>();
    label->SetText("+88");
    label->worldHeight = 1.5f;
    label->color = {1.0f, 0.1f, 0.8f, 1.0f}; // magenta: nowhere else in the scene
    const Image image = scene.Capture(2);
    const platform::Camera* camera = platform::Camera::main();
    ASSERT_NE(camera, nullptr);
    const platform::Vector3 anchor = camera->WorldToScreenPoint({0.0f, 1.0f, 0.0f});
    // Device pixels (y up) to image pixels (half size, y down).
    const float cx = anchor.x * 0.5f, cy = (1920.0f - anchor.y) * 0.5f;
    const HsvRange magenta{"label", 290.0f, 330.0f, 0.6f, 0.6f};
    EXPECT_GT(image.Share({cx - 40.0f, cy - 25.0f, 80.0f, 50.0f}, magenta), 0.08f);
    EXPECT_LT(image.Share({cx - 40.0f, cy + 60.0f, 80.0f, 50.0f}, magenta), 0.001f);
    EXPECT_LE(scene.renderer->LastDrawCalls(), 20);
}

TEST(Screenshot, PostProcessGradesTheSceneButNotTheHud) {
    ScreenshotScene scene(540, 960);
    ASSERT_NE(scene.renderer, nullptr) << "no GL context: " << scene.error;
    platform::UiDrawList hud;
    const platform::Color money = platform::Palette::Get("hud_money");
    platform::UiVertex v;
    v.r = platform::ColorByte(money.r);
    v.g = platform::ColorByte(money.g);
    v.b = platform::ColorByte(money.b);
    auto at = [&](float x, float y) {
        platform::UiVertex p = v;
        p.x = x;
        p.y = y;
        return p;
    };
    hud.AddQuad(at(0, 1720), at(1080, 1720), at(1080, 1920), at(0, 1920));
    platform::UiDrawLists::Register(&hud);
    (void)scene.Capture(2);
    // A still camera lays kept statics down in one draw; a camera that just moved draws them
    // as the graded frame will, so the counts compare.
    platform::Camera* camera = platform::Camera::main();
    ASSERT_NE(camera, nullptr);
    camera->transform().SetPosition(camera->transform().position() +
                                    platform::Vector3(0.001f, 0.0f, 0.0f));
    const int plainDraws = (scene.Capture(0), scene.renderer->LastDrawCalls());

    platform::PostProcessMaterial grade;
    grade.SetFloat("_Saturation", 0.0f);
    grade.SetColor("_PillowColor", {1.0f, 0.0f, 0.0f, 1.0f});
    grade.SetPillow("_PillowTexture", 0.7f, 0.9f);
    platform::PostProcess::SetActive(&grade);
    const Image image = scene.Capture(1);
    platform::PostProcess::SetActive(nullptr);
    platform::UiDrawLists::Unregister(&hud);

    const HsvRange grey{"grey", 0.0f, 360.0f, 0.0f, 0.05f, 0.06f, 1.0f};
    const HsvRange red{"red", 345.0f, 15.0f, 0.8f, 0.8f};
    const Rect middle{170.0f, 380.0f, 200.0f, 200.0f};
    EXPECT_GT(image.Share(middle, grey), 0.97f) << "saturation 0 leaves no colour";
    EXPECT_LT(image.Share(middle, WATER), 0.01f);
    // The vignette reaches full strength in the corners and nothing in the middle.
    EXPECT_GT(image.Share({0.0f, 900.0f, 40.0f, 60.0f}, red), 0.9f);
    EXPECT_LT(image.Share(middle, red), 0.001f);
    // The HUD is drawn after the pass, in its own colour.
    EXPECT_GT(image.ShareNear({0.0f, 2.0f, 540.0f, 96.0f}, money, 3), 0.98f);
    EXPECT_EQ(scene.renderer->LastDrawCalls(), plainDraws + 1);

    // Switched off, the scene is in colour again.
    const Image after = scene.Capture(1);
    EXPECT_GT(after.Share(middle, WATER), 0.5f);
}

// A flat magenta sprite over open water with a mask over its left half: inside shows only the
// left half, outside only the right, none both; nowhere else turns magenta.
TEST(Screenshot, MaskedWorldSpritesShowTheirSideOfTheMask) {
    ScreenshotScene scene(540, 960);
    ASSERT_NE(scene.renderer, nullptr) << "no GL context: " << scene.error;
    (void)scene.Capture(1); // the scene and its camera are up
    auto* sign = platform::GameObject::Create("Sign");
    sign->transform().SetPosition({0.0f, 0.2f, 0.0f});
    auto* sprite = sign->AddComponent<platform::SpriteRenderer>();
    sprite->color = {1.0f, 0.1f, 0.8f, 1.0f};
    sprite->size = {4.0f, 2.0f};
    auto* maskObject = platform::GameObject::Create("Mask");
    maskObject->transform().SetPosition({-1.0f, 0.2f, 0.0f});
    maskObject->AddComponent<platform::SpriteMask>()->size = {2.0f, 2.0f};
    const platform::Camera* camera = platform::Camera::main();
    ASSERT_NE(camera, nullptr);
    // Device pixels (y up) to image pixels (half size, y down), a little inside each half.
    const auto halfRect = [&](float x) {
        const platform::Vector3 p = camera->WorldToScreenPoint({x, 0.2f, 0.0f});
        return Rect{p.x * 0.5f - 12.0f, (1920.0f - p.y) * 0.5f - 8.0f, 24.0f, 16.0f};
    };
    const HsvRange magenta{"sprite", 290.0f, 330.0f, 0.6f, 0.6f};
    struct Case {
        platform::SpriteMaskInteraction interaction;
        bool left, right;
    };
    using I = platform::SpriteMaskInteraction;
    for (const Case& c : {Case{I::None, true, true}, Case{I::VisibleInsideMask, true, false},
                          Case{I::VisibleOutsideMask, false, true}}) {
        SCOPED_TRACE(testing::Message() << "interaction " << static_cast<int>(c.interaction));
        sprite->maskInteraction = c.interaction;
        const Image image = scene.Capture(1);
        EXPECT_EQ(image.Share(halfRect(-1.0f), magenta) > 0.9f, c.left);
        EXPECT_EQ(image.Share(halfRect(1.0f), magenta) > 0.9f, c.right);
        EXPECT_LT(image.Share(halfRect(-3.0f), magenta), 0.01f);
        EXPECT_LT(image.Share(halfRect(3.0f), magenta), 0.01f);
        EXPECT_LE(scene.renderer->LastDrawCalls(), 20);
    }

    // Half-transparent white goes halfway from the sea to white, like any UI image: the
    // sprite shader writes premultiplied colour.
    const auto mean = [](const Image& image, Rect r) {
        std::array<double, 3> sum{};
        int n = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y) {
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x, ++n) {
                const unsigned char* p =
                    &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
                for (int k = 0; k < 3; ++k) sum[k] += p[k];
            }
        }
        for (double& v : sum) v /= std::max(n, 1);
        return sum;
    };
    sprite->maskInteraction = I::None;
    sprite->SetEnabled(false);
    const std::array<double, 3> sea = mean(scene.Capture(1), halfRect(1.0f));
    sprite->color = {1.0f, 1.0f, 1.0f, 0.5f};
    sprite->SetEnabled(true);
    const std::array<double, 3> veiled = mean(scene.Capture(1), halfRect(1.0f));
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(veiled[k], (sea[k] + 255.0) * 0.5, 15.0) << k;
}

// Pixels whose colour differs from `b`'s by more than `tolerance` in any channel.
int DifferingPixels(const Image& a, const Image& b, int tolerance) {
    int count = 0;
    for (std::size_t i = 0; i + 3 < a.rgba.size() && i + 3 < b.rgba.size(); i += 4) {
        for (std::size_t k = 0; k < 3; ++k) {
            if (std::abs(int(a.rgba[i + k]) - int(b.rgba[i + k])) > tolerance) {
                ++count;
                break;
            }
        }
    }
    return count;
}

// Once the camera stops, frames start from a kept copy of the statics instead of drawing them
// again. Moving meshes half sunk into islands and sea test the copy's depth: what hides them
// in a drawn frame must hide them in a kept one. QUAVELO_TEST_VIDEO_DRIVER=x11 (with a
// display) runs it in an X11 window, whose buffers differ from the offscreen driver's.
TEST(Screenshot, StillFramesMatchDrawnFrames) {
    const char* driver = std::getenv("QUAVELO_TEST_VIDEO_DRIVER");
    for (int samples : {4, 0}) {
        SCOPED_TRACE(testing::Message() << "MSAA " << samples);
        setenv("SDL_VIDEODRIVER", driver != nullptr ? driver : "offscreen", 1);
        platform::LogCapture log;
        platform::Display::SetScreen({});
        platform::WindowOptions options;
        options.offscreen = true;
        options.fixedStep = true;
        options.msaaSamples = samples;
        std::string error;
        auto backend = platform::desktop::CreateSdlBackend(options, error);
        ASSERT_NE(backend, nullptr) << "no GL context: " << error;
        platform::RenderBackend* renderer = backend.get();
        platform::EngineConfig config;
        config.headless = false;
        config.backend = std::move(backend);
        platform::Engine engine(std::move(config));
        platform::SceneManager::Register("Backdrop", [](platform::Scene& scene) {
            ASSERT_TRUE(platform::BuildSceneDressing(scene, "scenes/ContinentMap").ok());
            for (int i = 0; i < 40; ++i) {
                auto* o = platform::GameObject::Create("mover", scene);
                o->transform().SetPosition(
                    {-6.0f + (i % 8) * 1.7f, -0.35f, -10.0f + (i / 8) * 4.5f});
                o->AddComponent<platform::MeshRenderer>()->mesh =
                    platform::Models::Get(i % 2 == 0 ? "house" : "boat");
            }
        });
        platform::SceneManager::LoadScene("Backdrop");
        engine.RunFrames(3);
        platform::Camera* camera = platform::Camera::main();
        ASSERT_NE(camera, nullptr);
        const platform::Vector3 home = camera->transform().position();
        const auto frame = [&] {
            renderer->DrawFrame();
            Image image;
            EXPECT_TRUE(renderer->ReadPixels(image.rgba, image.width, image.height).ok());
            return image;
        };
        // Moving away and back draws everything: the key changed twice.
        camera->transform().SetPosition(home + platform::Vector3(3.0f, 0.0f, 0.0f));
        const Image away = frame();
        camera->transform().SetPosition(home);
        const Image drawn = frame();
        const platform::RenderStatistics before = renderer->Statistics();
        const Image capturing = frame(); // still for a frame: kept, and drawn from the copy
        const Image kept = frame();
        const platform::RenderStatistics after = renderer->Statistics();
        EXPECT_EQ(after.captures - before.captures, 1);
        EXPECT_EQ(after.kept - before.kept, 2);
        EXPECT_FALSE(after.keptOff);
        EXPECT_FALSE(log.Contains("still scene not kept"));
        ASSERT_EQ(kept.width, drawn.width);
        const int pixels = drawn.width * drawn.height;
        EXPECT_EQ(DifferingPixels(capturing, kept, 0), 0);
        // Without samples a kept frame is the drawn frame. With them the copy is smoothed in a
        // target of its own and keeps one depth per pixel, so edge pixels may differ; anything
        // beyond a sliver of edges is a wrong copy.
        const int edgeShare = samples > 0 ? 50 : 5000;
        EXPECT_LT(DifferingPixels(drawn, kept, 8), pixels / edgeShare);
        EXPECT_LT(DifferingPixels(drawn, kept, 40), pixels / (edgeShare * 2));
        // The camera moving again is seen at once.
        EXPECT_GT(DifferingPixels(drawn, away, 8), pixels / 10);
        camera->transform().SetPosition(home + platform::Vector3(3.0f, 0.0f, 0.0f));
        EXPECT_LT(DifferingPixels(frame(), away, 0), pixels / 5000);
        engine.Shutdown();
    }
}

TEST(Screenshot, CommandWritesThePngAndReportsDrawCalls) {
    const std::string dir =
        std::string(std::getenv("QUAVELO_TEST_TMP") ? std::getenv("QUAVELO_TEST_TMP") : "/tmp") +
        "/screenshot_command";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string png = dir + "/out.png";
    const std::string command = std::string("env -u SDL_VIDEODRIVER ") + QUAVELO_BINARY_PATH +
                                " --screenshot " + png + " --frames 30 --data-dir " + dir +
                                "/data 2>" + dir + "/stderr.txt";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
    const int status = pclose(pipe);
    ASSERT_EQ(status, 0) << out;
    int draws = -1;
    const std::string prefix = "screenshot: " + png + " 540x960, draw calls ";
    const auto at = out.find(prefix);
    ASSERT_NE(at, std::string::npos) << out;
    draws = std::atoi(out.c_str() + at + prefix.size());
    EXPECT_GT(draws, 0);
    EXPECT_LE(draws, 20);

    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(png.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(pixels, nullptr) << stbi_failure_reason();
    Image image{w, h,
                std::vector<unsigned char>(pixels, pixels + static_cast<std::size_t>(w) * h * 4)};
    stbi_image_free(pixels);
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);
    EXPECT_GT(image.Share({0.0f, 0.0f, 540.0f, 960.0f}, WATER), 0.3f);
}

} // namespace

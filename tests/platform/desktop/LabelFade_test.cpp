// Fading text on the real renderer (offscreen driver): a world label at half its alpha over
// the sea lands between the sea and the same label opaque, pixel by pixel. Text that darkens as
// it fades (its outline filling in for the fading glyph) fails here.
#include "ScreenImage.h"
#include "platform/camera.h"
#include "platform/desktop/desktop.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/scene_dressing.h"
#include "platform/time.h"
#include "platform/world_label.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using screentest::Image;

class FadeScene {
public:
    FadeScene() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        platform::Display::SetScreen({});
        platform::WindowOptions options;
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

    Image Capture() {
        engine->RunFrames(2);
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

TEST(LabelFade, HalfFadedLabelLiesBetweenTheSeaAndTheOpaqueLabel) {
    FadeScene scene;
    ASSERT_NE(scene.renderer, nullptr) << "no GL context: " << scene.error;
    // Over open water, as big as an income label close up; outlined as the game's labels are.
    auto* object = platform::GameObject::Create("Label");
    object->transform().SetPosition({0.0f, 1.0f, 0.0f});
    auto* label = object->AddComponent<platform::WorldLabel>();
    label->SetText("25.00$");
    label->worldHeight = 1.5f;
    label->color = {1.0f, 0.85f, 0.2f, 1.0f};
    ASSERT_TRUE(label->outline);

    // The three pictures are compared pixel by pixel: the waves hold still between them.
    platform::Time::SetTimeScale(0.0f);
    object->SetActive(false);
    const Image sea = scene.Capture();
    object->SetActive(true);
    const Image opaque = scene.Capture();
    label->color.a = 0.5f;
    const Image half = scene.Capture();
    platform::Time::SetTimeScale(1.0f);

    const platform::Camera* camera = platform::Camera::main();
    ASSERT_NE(camera, nullptr);
    const platform::Vector3 anchor = camera->WorldToScreenPoint({0.0f, 1.0f, 0.0f});
    // Device pixels (y up) to image pixels (half size, y down).
    const int cx = static_cast<int>(anchor.x * 0.5f),
              cy = static_cast<int>((1920.0f - anchor.y) * 0.5f);
    int covered = 0, outside = 0, worst = 0;
    for (int y = cy - 40; y < cy + 40; ++y) {
        for (int x = cx - 120; x < cx + 120; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * sea.width + x) * 4;
            bool differs = false;
            for (int c = 0; c < 3; ++c) {
                const int s = sea.rgba[i + c], o = opaque.rgba[i + c], h = half.rgba[i + c];
                differs = differs || std::abs(s - o) > 8;
                // Over-blending in 8 bits: a step of rounding either way.
                const int miss = std::max({std::min(s, o) - 2 - h, h - std::max(s, o) - 2, 0});
                worst = std::max(worst, miss);
                if (miss > 0) ++outside;
            }
            if (differs) ++covered;
        }
    }
    EXPECT_GT(covered, 400) << "the label was not drawn where it was looked for";
    EXPECT_EQ(outside, 0) << "channels off the sea-to-label range by up to " << worst;
}

} // namespace

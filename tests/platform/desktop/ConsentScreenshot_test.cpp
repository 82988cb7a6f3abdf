// The consent view as a declined first start draws it: the real loading scene on the offscreen
// driver, the Accept and Privacy Policy buttons with their colours and captions, no HUD.
#include "ScreenImage.h"

#include "app/GameScenes.h"
#include "core/Saves.h"
#include "platform/app.h"
#include "platform/desktop/desktop.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/palette.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/ui/node_path.h"
#include "services/PrivacyPolicyComponent.h"
#include "support/ScratchFolder.h"
#include "support/UiDriver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {
using platform::Rect;
using screentest::Around;
using screentest::DeviceToImage;
using screentest::Image;
using screentest::Inner;

// Takes near-white by low saturation and high brightness: pure white (s 0, v 1) passes, while a
// mid grey of 200 per channel has v 0.78 and fails, as does any strongly coloured button face.
bool WhiteText(const unsigned char* p) {
    const screentest::Hsv c = screentest::ToHsv(p);
    return c.s < 0.2f && c.v > 0.85f;
}
} // namespace

TEST(Screenshot, ConsentViewShowsItsButtons) {
    // SDL reads this variable when its video subsystem starts, so it must be set before the
    // backend is created; the final 1 replaces a value already in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    platform::Log::SetQuiet(true);
    const std::string data = testsupport::MakeScratchFolder();
    platform::Application::SetPersistentDataPath(data);
    platform::PrefsStore::ResetInstance();
    Modules::Saves::Saves::Reset();
    platform::Display::SetScreen({});
    platform::WindowOptions options;
    options.offscreen = true;
    options.fixedStep = true;
    std::string error;
    auto backend = platform::desktop::CreateSdlBackend(options, error);
    ASSERT_NE(backend, nullptr) << "no GL context: " << error;
    // Ownership moves into the config and then the engine, so the raw pointer is taken first and
    // must not be used once the engine is reset.
    platform::RenderBackend* renderer = backend.get();
    // Static state that outlives the test: set before the scene loads, and put back to Accept at
    // the end.
    PrivacyPolicyComponent::SetConsentMode(PrivacyPolicyComponent::ConsentMode::Decline);
    Quavelo::RegisterGameScenes();
    platform::EngineConfig config;
    config.headless = false;
    config.backend = std::move(backend);
    config.dataFolder = data;
    auto engine = std::make_unique<platform::Engine>(std::move(config));
    platform::SceneManager::LoadScene("Loading");
    engine->RunFrames(30);
    renderer->DrawFrame();
    Image image;
    ASSERT_TRUE(renderer->ReadPixels(image.rgba, image.width, image.height).ok());
    EXPECT_EQ(image.width, 540);
    EXPECT_EQ(image.height, 960);

    // Layout rects are in device pixels with y up, the picture is half that size with y down:
    // device point (540, 1920) lands at (270, 0).
    auto rect = [&](const char* path) {
        return DeviceToImage(testsupport::NodeScreenRect(path), platform::Display::Screen(), image);
    };
    const Rect accept = rect("ConsentCanvas/PrivacyPolicy/View/Accept");
    const Rect policy = rect("ConsentCanvas/PrivacyPolicy/View/PrivacyPolicyButton");
    // The inner 80% leaves out the button's edges, and half is enough because the caption covers
    // part of the face.
    EXPECT_GT(image.Share(Inner(accept, 0.8f), Around(platform::Palette::Get("consent_accept"))),
              0.5f);
    EXPECT_GT(image.ShareWhere(Inner(accept, 0.9f), &WhiteText), 0.02f) << "the \"Accept\" caption";
    EXPECT_GT(image.ShareWhere(Inner(policy, 0.9f), &WhiteText), 0.02f) << "its caption";
    EXPECT_EQ(platform::ui::FindNodeByPath("Canvas/Main/TopBar/MoneyBar"), nullptr)
        << "no HUD before consent";
    // Thirty frames of showing the view must not store an acceptance.
    EXPECT_EQ(Modules::Saves::Saves::PrivacyPolicy().Value(), 0);

    engine->Shutdown();
    engine.reset();
    PrivacyPolicyComponent::SetConsentMode(PrivacyPolicyComponent::ConsentMode::Accept);
    // Cleared only after the engine is gone, so nothing written during shutdown stays behind for a
    // later test.
    Modules::Saves::Saves::Reset();
    platform::PrefsStore::ResetInstance();
}

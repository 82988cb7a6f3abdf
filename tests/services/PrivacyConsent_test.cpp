// The consent step of the real loading scene: the player taps Accept on the view, the game scene
// loads, and Main's event system takes the pointer once the loading scene has gone.
#include "app/GameScenes.h"
#include "core/GameEvents.h"
#include "core/Saves.h"
#include "platform/app.h"
#include "platform/assets.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/ui/event_system.h"
#include "platform/ui/node_path.h"
#include "platform/ui/screen_info.h"
#include "services/AdvertisingManager.h"
#include "services/PrivacyPolicyComponent.h"
#include "support/ScratchFolder.h"
#include "support/UiDriver.h"
#include "tutorial/TutorialID.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
// The same path serves the lookups and the tap, so it must match the node names in the loaded
// scene.
constexpr const char* ACCEPT = "ConsentCanvas/PrivacyPolicy/View/Accept";

struct PrivacyConsent : ::testing::Test {
    std::string scratch;
    std::unique_ptr<platform::Engine> engine;
    bool started = false;

    void SetUp() override {
        platform::Log::SetQuiet(true);
        scratch = testsupport::MakeScratchFolder();
        platform::Assets::SetContentRoot(std::string(QUAVELO_TEST_DIR) + "/../content");
        // The advertising outcome and the consent mode are static and outlive the engine, so
        // TearDown puts both back for the tests that follow.
        QuaveloAdvertising::AdvertisingManager::SetOutcome(QuaveloAdvertising::VideoOutcome::Grant);
        PrivacyPolicyComponent::SetConsentMode(PrivacyPolicyComponent::ConsentMode::Ask);
    }
    void TearDown() override {
        // The handler captures this fixture while the event is global; left in place, it would be
        // called on a destroyed object. The address of started and the name form the key used by
        // Add.
        GameEvents::OnGameStarted.Remove(&started, "consent");
        if (engine) engine->Shutdown();
        engine.reset();
        PrivacyPolicyComponent::SetConsentMode(PrivacyPolicyComponent::ConsentMode::Accept);
        QuaveloAdvertising::AdvertisingManager::SetOutcome(std::nullopt);
        platform::WallClock::Unpin();
    }
    // Starts the game on the scratch folder. The data path is set before preferences and saves are
    // reset, so that what they read next comes from that folder; the engine follows, and the scene
    // load comes last.
    void Launch() {
        platform::ui::ScreenInfo::Reset();
        platform::Application::SetPersistentDataPath(scratch);
        platform::PrefsStore::ResetInstance();
        Modules::Saves::Saves::Reset();
        Quavelo::RegisterGameScenes();
        platform::EngineConfig config;
        config.headless = true;
        config.dataFolder = scratch;
        engine = std::make_unique<platform::Engine>(std::move(config));
        platform::Time::SetTargetFrameRate(60);
        // Every name in the list is marked complete before the load, so the game scene starts with
        // none of these tutorials pending.
        for (std::string_view name : TUTORIAL_ID_NAMES)
            Modules::Saves::Saves::SetTutorialCompleted(std::string(name));
        started = false;
        // Added before the scene load so that the event cannot be raised unheard.
        GameEvents::OnGameStarted.Add(&started, "consent", [this] { started = true; });
        ASSERT_TRUE(platform::SceneManager::LoadScene("Loading"));
    }
    // Plays a quit and a second start on the same scratch folder. The old handler goes first
    // because Launch adds it again under the same key, and preferences are flushed before Launch
    // drops their instance, or unsaved values would be lost.
    void Relaunch() {
        GameEvents::OnGameStarted.Remove(&started, "consent");
        engine->Shutdown();
        engine.reset();
        (void)platform::PrefsStore::Instance().Flush();
        Launch();
    }
};
} // namespace

TEST_F(PrivacyConsent, AcceptTappedStartsTheGameAndTheNextStartSkipsTheView) {
    Launch();
    // At 60 frames a second this is five seconds without a tap, ample time for a start that does
    // not wait to show itself.
    engine->RunFrames(300);
    EXPECT_FALSE(started) << "the view waits for the player";
    EXPECT_TRUE(PrivacyPolicyComponent::IsWaiting());
    // An assertion rather than an expectation, because the next line dereferences the node.
    ASSERT_NE(platform::ui::FindNodeByPath(ACCEPT), nullptr);
    ASSERT_TRUE(platform::ui::FindNodeByPath(ACCEPT)->activeInHierarchy());
    EXPECT_EQ(platform::SceneManager::GetSceneByName("Main"), nullptr);

    testsupport::TapNode(ACCEPT);
    // Stops at the first frame after the start and gives up after 120, so a game that never starts
    // fails the test instead of hanging it.
    for (int i = 0; i < 120 && !started; ++i) engine->RunFrame();
    ASSERT_TRUE(started);
    EXPECT_EQ(Modules::Saves::Saves::PrivacyPolicy().Value(), 1);
    // The start event may come before the loading scene is gone; these frames let the unload
    // finish and the event system change hands.
    engine->RunFrames(5);
    EXPECT_EQ(platform::SceneManager::GetSceneByName("Loading"), nullptr);
    platform::ui::EventSystem* current = platform::ui::EventSystem::current();
    ASSERT_NE(current, nullptr) << "Main's event system takes over";
    EXPECT_EQ(current->gameObject().scene()->name(), "Main");

    Relaunch();
    // The consent mode is still Ask and nothing taps Accept here, so the game can start only from
    // the stored answer.
    for (int i = 0; i < 120 && !started; ++i) engine->RunFrame();
    EXPECT_TRUE(started) << "consent given once is kept";
}

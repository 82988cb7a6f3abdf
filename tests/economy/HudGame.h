// The whole game in-process for HUD tests: the authored content, the loading sequence, the game
// scene with its panel manager and HUD, and the continent map, headless at 60 fps with a pinned
// wall clock and every tutorial marked done (the passages step may be left open). Input goes
// through the UI driver; a restart on the same data folder keeps the saves and preferences.
#pragma once

#include "app/GameScenes.h"
#include "core/GameEvents.h"
#include "core/Saves.h"
#include "economy/ContinentComponent.h"
#include "economy/ContinentsController.h"
#include "passages/PassageComponent.h"
#include "passages/PassagesManager.h"
#include "platform/app.h"
#include "platform/assets.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/ui/node_path.h"
#include "platform/ui/screen_info.h"
#include "platform/ui/text.h"
#include "services/AdvertisingManager.h"
#include "support/ScratchFolder.h"
#include "support/UiDriver.h"
#include "transport/ActivePassageComponent.h"
#include "tutorial/TutorialID.h"
#include "ui/SettingsPanel.h"
#include "ui/UI.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace hudtest {

inline platform::DateTime At(int hour, int minute) {
    return *platform::DateTime::FromCivil({2025, 3, 4, hour, minute, 0, 0},
                                          platform::DateTimeKind::Utc);
}

class HudGame : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetQuiet(std::getenv("HUD_TEST_LOG") == nullptr);
        scratch = testsupport::MakeScratchFolder();
        platform::Assets::SetContentRoot(std::string(QUAVELO_TEST_DIR) + "/../content");
        QuaveloAdvertising::AdvertisingManager::SetOutcome(QuaveloAdvertising::VideoOutcome::Grant);
    }

    void TearDown() override {
        Stop();
        QuaveloAdvertising::AdvertisingManager::SetOutcome(std::nullopt);
        Quavelo::SettingsPanel::SetDevMode(false);
        platform::WallClock::Unpin();
    }

    // Starts the game at `now` and runs it until the continent map is built and the HUD is up.
    void Start(platform::DateTime now = At(12, 0), bool dev = false) {
        platform::ui::ScreenInfo::Reset();
        platform::Application::SetPersistentDataPath(scratch);
        platform::PrefsStore::ResetInstance();
        Modules::Saves::Saves::Reset();
        Quavelo::SettingsPanel::SetDevMode(dev);
        Quavelo::RegisterGameScenes();
        platform::EngineConfig config;
        config.headless = true;
        config.seed = 1;
        config.dataFolder = scratch;
        config.wallClockStart = now;
        engine = std::make_unique<platform::Engine>(std::move(config));
        platform::Time::SetTargetFrameRate(60);
        for (std::string_view name : TUTORIAL_ID_NAMES)
            if (name != TutorialIDName(TutorialID::ShowPassages) || showPassagesDone)
                Modules::Saves::Saves::SetTutorialCompleted(std::string(name));
        bool started = false;
        GameEvents::OnGameStarted.Add(&started, "hud", [&started] { started = true; });
        ASSERT_TRUE(platform::SceneManager::LoadScene("Loading"));
        for (int i = 0; i < 600 && !started; ++i) engine->RunFrame();
        GameEvents::OnGameStarted.Remove(&started, "hud");
        ASSERT_TRUE(started);
        for (int i = 0; i < 120 && PassagesManager::CurrentActivePassage() == nullptr; ++i)
            engine->RunFrame();
        ASSERT_NE(PassagesManager::CurrentActivePassage(), nullptr);
        engine->RunFrame();
    }

    // Quits as the runner does: everything saved, preferences flushed.
    void Stop() {
        if (!engine) return;
        engine->Shutdown();
        engine.reset();
        (void)platform::PrefsStore::Instance().Flush();
    }

    void Seconds(double seconds) {
        engine->RunFrames(static_cast<std::int64_t>(seconds * 60.0 + 0.5));
    }

    static ContinentsController& Controller() { return *ContinentsController::InstanceIfAlive(); }
    static ContinentComponent& Continent() { return *ContinentsController::CurrentContinent(); }
    static double Money() { return Continent().ContinentDataController().Money(); }
    static int Level() { return Continent().Record().Level; }
    // Completes the experience of the next level, as deliveries would.
    static void CompleteLevel() {
        Continent().ContinentDataController().AddExp(Continent().Record().RemainingExp);
    }

    static platform::GameObject* Find(std::string_view path) {
        return platform::ui::FindNodeByPath(path);
    }
    static bool Shown(std::string_view path) {
        platform::GameObject* o = Find(path);
        return o != nullptr && !o->IsDestroyRequested() && o->activeInHierarchy();
    }
    static std::string TextOf(std::string_view path) {
        platform::GameObject* o = testsupport::Node(path);
        auto* t = o != nullptr ? o->GetComponent<platform::ui::Text>() : nullptr;
        return t != nullptr ? t->text() : std::string("<no text>");
    }
    static ActivePassageComponent* Scene(const std::string& id) {
        for (ActivePassageComponent* s : PassagesManager::CreatedPassages())
            if (s->PassageId() == id) return s;
        return nullptr;
    }
    static int CurrentPanel() { return Modules::UI::UI::Instance()->CurrentPanelId(); }

    // Off: the passages tutorial step stays open (the unlock panel stays off).
    bool showPassagesDone = true;
    std::string scratch;
    std::unique_ptr<platform::Engine> engine;
    platform::LogCapture log;
};

} // namespace hudtest

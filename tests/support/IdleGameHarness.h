// Runs the logical idle game in-process for tests: a headless engine with a settable frame
// step, the continents controller over an in-memory record store, the small fixture content
// set with round numbers, a pinned wall clock in UTC, and restarts that keep the preferences
// and the stored records.
#pragma once

#include "core/DelayManager.h"
#include "core/Saves.h"
#include "economy/ContinentComponent.h"
#include "economy/ContinentStore.h"
#include "economy/ContinentsController.h"
#include "passages/PassageComponent.h"
#include "platform/app.h"
#include "platform/assets.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/headless/backend_headless.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

namespace idletest {

inline const std::string FIXTURE = std::string(QUAVELO_TEST_DIR) + "/economy/fixtures/idle";

// Frames of any length, so long frames and many simulated hours stay cheap.
class SteppedBackend : public platform::HeadlessBackend {
public:
    double FrameDelta(int) override { return step; }
    double step = 1.0 / 60.0;
};

inline platform::DateTime Utc(int y, int mo, int d, int h, int mi = 0, int s = 0) {
    return *platform::DateTime::FromCivil({y, mo, d, h, mi, s, 0}, platform::DateTimeKind::Utc);
}

inline platform::TimeSpan Minutes(double m) {
    return platform::TimeSpan::FromSeconds(m * 60.0);
}

// One game run: engine, game scene, controller.
struct IdleGame {
    std::unique_ptr<platform::Engine> engine;
    SteppedBackend* backend = nullptr;
    ContinentsController* controller = nullptr;

    void Frames(std::int64_t n, double step = 1.0 / 60.0) {
        backend->step = step;
        for (std::int64_t i = 0; i < n && !engine->HasQuit(); ++i) engine->RunFrame();
    }
    void Seconds(double seconds, double step = 1.0 / 60.0) {
        Frames(static_cast<std::int64_t>(seconds / step + 0.5), step);
    }
    ContinentComponent& Continent(std::size_t i = 0) const {
        return *controller->Continents().at(i);
    }
    PassageComponent& Passage(std::size_t continent, std::size_t passage) const {
        return *Continent(continent).ActivePassages().at(passage);
    }
    double Money() const { return controller->WorldInfo().Money(); }
    // The normal quit: OnApplicationQuit (final save), scenes destroyed.
    void Quit() { engine->Shutdown(); }
    ~IdleGame() { engine.reset(); }
};

class IdleTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetQuiet(std::getenv("IDLE_TEST_LOG") == nullptr);
        scratch = testsupport::MakeScratchFolder();
        setenv("TZ", "UTC", 1);
        tzset();
        platform::Application::SetPersistentDataPath(scratch);
        platform::PrefsStore::ResetInstance();
        Modules::Saves::Saves::Reset();
        platform::Assets::SetContentRoot(FIXTURE);
        ContinentStores::SetCurrent(&store);
        platform::ManualClock::Set(Utc(2030, 1, 1, 10));
        platform::SceneManager::Register("IdleMain", [](platform::Scene& scene) {
            platform::GameObject::Create("DelayManager", scene)->AddComponent<DelayManager>();
            platform::GameObject::Create("ContinentsController", scene)
                ->AddComponent<ContinentsController>();
        });
        // Empty map scenes even after a test of this binary registered the real ones (the
        // registry outlives a test), so no passage scene or map tutorial joins in.
        for (const char* name :
             {ContinentsController::CONTINENT_MAP_SCENE, ContinentsController::WORLD_MAP_SCENE})
            platform::SceneManager::Register(name, [](platform::Scene&) {});
        ContinentsController::RegisterMapScenes();
    }

    void TearDown() override {
        game.reset();
        ContinentStores::SetCurrent(nullptr);
        platform::ManualClock::SetZoneRule(nullptr);
        platform::WallClock::Unpin();
    }

    // Starts a game up to the first built map (Initialize on OnGameStarted's place).
    IdleGame& StartGame(bool autosave = true) {
        game.reset();
        game = std::make_unique<IdleGame>();
        auto backend = std::make_unique<SteppedBackend>();
        game->backend = backend.get();
        platform::EngineConfig config;
        config.dataFolder = scratch;
        config.backend = std::move(backend);
        game->engine = std::make_unique<platform::Engine>(std::move(config));
        // The start-up frames take no wall time, so absences are measured to the tick.
        game->backend->step = 0.0;
        platform::SceneManager::LoadScene("IdleMain");
        game->engine->RunFrame();
        game->controller = ContinentsController::InstanceIfAlive();
        game->controller->SetAutosaveEnabled(autosave);
        game->controller->Initialize();
        game->engine->RunFrame();
        return *game;
    }

    // Ends the game the normal way and reopens the preferences as a new launch would.
    void Restart() {
        if (game && !game->engine->HasQuit()) game->Quit();
        game.reset();
        ASSERT_TRUE(platform::PrefsStore::Instance().Flush());
        platform::PrefsStore::ResetInstance();
        Modules::Saves::Saves::Reset();
    }

    // Forgets every record and preference, as a fresh install.
    void FreshInstall() {
        game.reset();
        store = MemoryContinentStore();
        platform::PrefsStore::Instance().DeleteAll();
        // Written out, or the reopened store would read the old file back.
        ASSERT_TRUE(platform::PrefsStore::Instance().Flush());
        platform::PrefsStore::ResetInstance();
        Modules::Saves::Saves::Reset();
    }

    std::string scratch;
    MemoryContinentStore store;
    std::unique_ptr<IdleGame> game;
};

} // namespace idletest

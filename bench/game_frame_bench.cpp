// The real game's headless frame: the start-up the `quavelo --headless` run goes through
// (loading sequence, the continent map with its passage scenes and dressing, the main UI) on a
// fresh data folder, then steady 1/60-s frames on continent_1. Allocations are counted on the
// frames that do not autosave; pass-list rebuilds say how often the frame walk had to look at
// every object again.
#include "AllocCounter.h"

#include "app/GameScenes.h"
#include "core/GameEvents.h"
#include "core/Saves.h"
#include "economy/ContinentsController.h"
#include "platform/app.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/lifecycle.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/scene_dressing.h"
#include "tutorial/TutorialID.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

// Frames before timing: past start-up, the first passengers and the first autosave, so every
// buffer has its working size.
constexpr int WARM_UP_FRAMES = 2400;
constexpr int MAX_START_FRAMES = 10'000;

struct RealGame {
    std::unique_ptr<platform::Engine> engine;
    ContinentsController* controller = nullptr;
    bool started = false;

    explicit RealGame(bool skipTutorials) {
        platform::Log::SetQuiet(true);
        const std::string dir =
            (std::filesystem::temp_directory_path() / "quavelo-game-frame-bench").string();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        platform::Application::SetPersistentDataPath(dir);
        platform::PrefsStore::ResetInstance();
        Modules::Saves::Saves::Reset();
        Quavelo::RegisterGameScenes();
        platform::EngineConfig config;
        config.headless = true;
        config.seed = 1;
        config.dataFolder = dir;
        engine = std::make_unique<platform::Engine>(std::move(config));
        if (skipTutorials) {
            for (std::string_view name : TUTORIAL_ID_NAMES)
                Modules::Saves::Saves::SetTutorialCompleted(std::string(name));
        }
        GameEvents::OnGameStarted.Add(this, "bench", [this] { started = true; });
        platform::SceneManager::sceneLoaded.Add(this, "bench", [](platform::Scene* const& s) {
            if (s->name() == "ContinentMap")
                (void)platform::BuildSceneDressing(*s, "scenes/ContinentMap");
        });
        platform::SceneManager::LoadScene("Loading");
        for (int i = 0; !started && i < MAX_START_FRAMES; ++i) engine->RunFrame();
        controller = ContinentsController::InstanceIfAlive();
        for (int i = 0; i < WARM_UP_FRAMES; ++i) engine->RunFrame();
    }
    ~RealGame() {
        GameEvents::OnGameStarted.Remove(this, "bench");
        platform::SceneManager::sceneLoaded.Remove(this, "bench");
        engine->Shutdown();
        engine.reset();
        platform::WallClock::Unpin();
    }
};

void BM_GameFrame(benchmark::State& state, bool skipTutorials) {
    RealGame game(skipTutorials);
    if (!game.started || game.controller == nullptr) {
        state.SkipWithError("the game did not start");
        return;
    }
    std::uint64_t allocs = 0, quietFrames = 0, saves = 0;
    const std::int64_t rebuildsBefore = platform::detail::Lifecycle::PassRebuildCount();
    for (auto _ : state) {
        const int before = game.controller->AutosaveCount();
        const auto a = bench::CurrentAllocStats().count;
        game.engine->RunFrame();
        const auto used = bench::CurrentAllocStats().count - a;
        if (game.controller->AutosaveCount() != before) {
            ++saves;
        } else {
            allocs += used;
            ++quietFrames;
        }
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] =
        quietFrames ? static_cast<double>(allocs) / static_cast<double>(quietFrames) : 0.0;
    state.counters["saving_frames"] = static_cast<double>(saves);
    state.counters["pass_rebuilds_per_frame"] =
        frames > 0 ? static_cast<double>(platform::detail::Lifecycle::PassRebuildCount() -
                                         rebuildsBefore) /
                         frames
                   : 0.0;
    if (platform::Engine::ExceptionCount() > 0) state.SkipWithError("exceptions during the run");
}
BENCHMARK_CAPTURE(BM_GameFrame, tutorials_done, true);
BENCHMARK_CAPTURE(BM_GameFrame, fresh_install, false);

} // namespace

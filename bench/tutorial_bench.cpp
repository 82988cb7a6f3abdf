// The tutorial's cost in the running game. The idle frame is what the tutorial does on a frame
// with nothing happening: its hands follow their targets (the ButtonUpgrade hand on the HUD and
// the BuyBoatHouse hand on the pier house, with every tutorial component of the game scene, the
// continent map and the HUD enabled), or, with the chain done, whatever hand is still live.
// Then one raise of the improve-boat availability event to twenty listeners, and the check the
// controller runs after every completion with nothing pending. Goal: 0 allocations each.
#include "AllocCounter.h"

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
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialData.h"
#include "tutorial/TutorialEvents.h"
#include "tutorial/views/HouseTutorials.h"
#include "tutorial/views/TutorialPointer.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

using Modules::Saves::Saves;

// Times three tutorial paths, each inside a throwaway game whose data folder the constructor makes
// and the destructor removes. The idle-frame benchmark writes its tutorial progress to Saves
// between construction and Start: the constructor resets Saves, and the scenes that Start loads
// have to find the progress in place. The other two benchmarks skip Start, make a bare engine and
// load no scene. Allocations are read just before and just after each timed loop, which keeps
// setup and teardown out of the count.
struct Game {
    std::filesystem::path dir;
    std::unique_ptr<platform::Engine> engine;
    bool started = false;

    explicit Game(const char* name) {
        platform::Log::SetQuiet(true);
        dir = std::filesystem::temp_directory_path() /
              (std::string("quavelo-tutorial-bench-") + name + "-" + std::to_string(::getpid()));
        // Google Benchmark may call one benchmark function several times to settle its iteration
        // count, and the name and process id then give the same path again. Emptying it first
        // keeps an earlier call's files out.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        platform::Application::SetPersistentDataPath(dir.string());
        platform::PrefsStore::ResetInstance();
        Saves::Reset();
        platform::Assets::SetContentRoot(std::string(QUAVELO_BENCH_DIR) + "/../content");
    }
    void Start() {
        Quavelo::RegisterGameScenes();
        Quavelo::GameAutosaveEnabled() = false;
        platform::EngineConfig config;
        config.dataFolder = dir.string();
        config.seed = 3;
        engine = std::make_unique<platform::Engine>(std::move(config));
        platform::Time::SetTargetFrameRate(60);
        // Added before the scene loads, so a start raised in the first frames is not missed. The
        // lambda holds this; the same owner and key remove it below.
        GameEvents::OnGameStarted.Add(this, "bench", [this] { started = true; });
        platform::SceneManager::LoadScene("Loading");
        // Gives up after 600 frames. started then stays false, and the idle-frame benchmark
        // reports an error instead of a time.
        for (int i = 0; i < 600 && !started; ++i) engine->RunFrame();
        GameEvents::OnGameStarted.Remove(this, "bench");
        engine->RunFrames(600);
    }
    ~Game() {
        // The engine is shut down and freed while its data folder still exists, so a write during
        // shutdown has somewhere to go.
        if (engine) engine->Shutdown();
        engine.reset();
        std::filesystem::remove_all(dir);
    }
    // The hands the engine would update this frame.
    static std::vector<Quavelo::TutorialPointer*> LiveHands() {
        std::vector<Quavelo::TutorialPointer*> hands;
        for (std::size_t i = 0; i < platform::SceneManager::sceneCount(); ++i) {
            platform::Scene* scene = platform::SceneManager::GetSceneAt(i);
            // The list holds plain pointers to components owned by their objects, so it must not
            // be kept past the destruction of any of them.
            for (const auto& o : scene->objects())
                if (auto* p = o->GetComponent<Quavelo::TutorialPointer>();
                    p != nullptr && o->activeInHierarchy())
                    hands.push_back(p);
        }
        return hands;
    }
};

void BM_TutorialIdleFrame(benchmark::State& state, bool hintVisible) {
    Game game(hintVisible ? "hint" : "done");
    if (hintVisible) {
        // Past the tap popup: the income button's hand and the pier house's hand are both up.
        for (TutorialID id : {TutorialID::StartGame, TutorialID::ShowPassages,
                              TutorialID::WelcomeMessage, TutorialID::TapToSpeedUp}) {
            Saves::SetTutorialUnlocked(id);
            Saves::SetTutorialCompleted(id);
        }
        Saves::SetTutorialUnlocked(TutorialID::ButtonUpgrade);
        Saves::SetTutorialUnlocked(TutorialID::BuyBoatHouse);
    } else {
        // Goes through the whole name table, so an id added there is covered without a change
        // here.
        for (std::string_view name : TUTORIAL_ID_NAMES)
            Saves::SetTutorialCompleted(std::string(name));
    }
    game.Start();
    const std::vector<Quavelo::TutorialPointer*> hands = Game::LiveHands();
    // Too few hands is an error only in the hint case. With the chain done the list may be empty,
    // and the loop then times almost nothing; the "hands" counter shows that.
    if (!game.started || (hintVisible && hands.size() < 2)) {
        state.SkipWithError("the game did not show the two hands");
        return;
    }
    for (Quavelo::TutorialPointer* h : hands) h->LateUpdate(); // warm-up
    const bench::AllocStats before = bench::CurrentAllocStats();
    for (auto _ : state) {
        // Calls LateUpdate directly and runs no engine frame, so the rest of the frame's work
        // stays out of the time.
        for (Quavelo::TutorialPointer* h : hands) h->LateUpdate();
    }
    // kAvgIterations divides the difference by the iteration count: 500 allocations over 1000
    // iterations show as 0.5.
    const bench::AllocStats after = bench::CurrentAllocStats();
    // The Time column is the tutorial's share of one frame.
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(after.count - before.count), benchmark::Counter::kAvgIterations);
    state.counters["hands"] = static_cast<double>(hands.size());
}
BENCHMARK_CAPTURE(BM_TutorialIdleFrame, hint_visible, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TutorialIdleFrame, chain_done, false)->Unit(benchmark::kMicrosecond);

void BM_TutorialEventRaise(benchmark::State& state) {
    Game game("raise");
    platform::EngineConfig config;
    config.dataFolder = game.dir.string();
    game.engine = std::make_unique<platform::Engine>(std::move(config));
    std::vector<platform::GameObject*> holders;
    // The ids run from ferry_0 to ferry_19, so the ferry_7 raised below equals one listener's id
    // and differs from the other nineteen.
    for (int i = 0; i < 20; ++i) {
        auto* o = platform::GameObject::Create("Listener" + std::to_string(i));
        o->AddComponent<Quavelo::ImproveBoatTutorial>(TutorialID::ImproveBoat,
                                                      "ferry_" + std::to_string(i), "");
        holders.push_back(o);
    }
    // Built outside the loop, so making the string is neither timed nor counted.
    const std::string id = "ferry_7";
    const bool available = true;
    const bench::AllocStats before = bench::CurrentAllocStats();
    for (auto _ : state) {
        Quavelo::TutorialEvents::OnUpgradeTransportAvailabilityChanged.Raise(id, available);
    }
    const bench::AllocStats after = bench::CurrentAllocStats();
    state.counters["allocs_per_raise"] = benchmark::Counter(
        static_cast<double>(after.count - before.count), benchmark::Counter::kAvgIterations);
    for (platform::GameObject* o : holders) platform::GameObject::Destroy(o);
    game.engine->RunFrame();
}
BENCHMARK(BM_TutorialEventRaise)->Unit(benchmark::kNanosecond);

void BM_CheckTutorial(benchmark::State& state) {
    Game game("check");
    platform::EngineConfig config;
    config.dataFolder = game.dir.string();
    game.engine = std::make_unique<platform::Engine>(std::move(config));
    for (std::string_view name : TUTORIAL_ID_NAMES) Saves::SetTutorialCompleted(std::string(name));
    std::shared_ptr<Quavelo::TutorialData> data = Quavelo::ReadTutorialData();
    // One content per tutorial id is required, since a shorter chain would give a figure for
    // different work.
    if (data == nullptr || data->Tutorial().size() != TUTORIAL_ID_NAMES.size()) {
        state.SkipWithError("no tutorial data with 15 contents");
        return;
    }
    auto* holder = platform::GameObject::Create("TutorialController");
    auto* controller = holder->AddComponent<Quavelo::TutorialController>(data, false);
    controller->CheckTutorial(); // warm-up
    const bench::AllocStats before = bench::CurrentAllocStats();
    for (auto _ : state) controller->CheckTutorial();
    const bench::AllocStats after = bench::CurrentAllocStats();
    state.counters["allocs_per_check"] = benchmark::Counter(
        static_cast<double>(after.count - before.count), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CheckTutorial)->Unit(benchmark::kNanosecond);

} // namespace

// The logical idle game's speed: one continent fully built stepped at the passive interval
// (simulated hours per second), a 1/60-s frame of a scene holding only the delay manager and
// the continents controller (no passage scenes, no UI) with every continent full and boosters
// running (on the world map and with continent_1 shown, allocations counted on frames that do
// not save), and one SaveAll of every continent to real files. The real game's frame is
// game_frame_bench's.
#include "AllocCounter.h"

#include "boosters/BoosterAutotap.h"
#include "boosters/BoosterIncome.h"
#include "boosters/ContinentBoostersController.h"
#include "core/DelayManager.h"
#include "core/GameEvents.h"
#include "core/Saves.h"
#include "economy/ContinentComponent.h"
#include "economy/ContinentStore.h"
#include "economy/ContinentsController.h"
#include "passages/PassageComponent.h"
#include "platform/app.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/headless/backend_headless.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/time.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

// The step is a plain field read on each FrameDelta call, so a benchmark can switch from 1/60 s to
// long steps between frames without rebuilding the engine.
class SteppedBackend : public platform::HeadlessBackend {
public:
    double FrameDelta(int) override { return step; }
    double step = 1.0 / 60.0;
};

// The game scene's logical part over the shipped content: delay manager and continents
// controller, records in memory (or in real files for the save benchmark).
struct IdleBenchGame {
    std::unique_ptr<platform::Engine> engine;
    // Points into the backend that the engine owns, so it must not be used once the engine is
    // reset.
    SteppedBackend* backend = nullptr;
    ContinentsController* controller = nullptr;
    // Both stores always exist, but only the one picked in the constructor is made current.
    MemoryContinentStore memory;
    SaveFileContinentStore files;

    // Setup order matters: folder, store and clock are in place before the engine starts, and the
    // autosave choice is made before Initialize.
    explicit IdleBenchGame(bool autosave, bool realFiles = false) {
        platform::Log::SetQuiet(true);
        const std::string dir =
            (std::filesystem::temp_directory_path() / "quavelo-idle-bench").string();
        // Emptied first, so saves left by an earlier benchmark cannot load into this one.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        platform::Application::SetPersistentDataPath(dir);
        platform::PrefsStore::ResetInstance();
        Modules::Saves::Saves::Reset();
        // The two addresses have unrelated pointer types; casting one to the interface gives the
        // conditional a common type to convert the other to.
        ContinentStores::SetCurrent(realFiles ? static_cast<IContinentStore*>(&files) : &memory);
        // Pins the wall clock, so anything computed from the date is the same on each run. The
        // destructor unpins it.
        platform::ManualClock::Set(
            *platform::DateTime::FromCivil({2030, 1, 1, 10, 0, 0, 0}, platform::DateTimeKind::Utc));
        platform::SceneManager::Register("IdleBench", [](platform::Scene& scene) {
            platform::GameObject::Create("DelayManager", scene)->AddComponent<DelayManager>();
            platform::GameObject::Create("ContinentsController", scene)
                ->AddComponent<ContinentsController>();
        });
        ContinentsController::RegisterMapScenes();
        auto b = std::make_unique<SteppedBackend>();
        // The raw pointer is taken before ownership moves into the config; afterwards b is empty.
        backend = b.get();
        platform::EngineConfig config;
        config.dataFolder = dir;
        config.backend = std::move(b);
        engine = std::make_unique<platform::Engine>(std::move(config));
        platform::SceneManager::LoadScene("IdleBench");
        engine->RunFrame();
        controller = ContinentsController::InstanceIfAlive();
        controller->SetAutosaveEnabled(autosave);
        controller->Initialize();
        engine->RunFrame();
    }
    // Shuts down while the store is still current and the clock still pinned, then clears the
    // global store pointer, because both stores are members of this object.
    ~IdleBenchGame() {
        engine->Shutdown();
        engine.reset();
        ContinentStores::SetCurrent(nullptr);
        platform::WallClock::Unpin();
    }

    // The step stays set after the call, so later RunFrame calls keep using it.
    void Frames(int n, double step) {
        backend->step = step;
        for (int i = 0; i < n; ++i) engine->RunFrame();
    }

    // Every passage shown and bought, every vehicle slot at its top level, the houses bought and
    // the passage-wide upgrades at `wideLevel`.
    static void Fill(ContinentComponent& c, int wideLevel) {
        // The level is written before CheckPassages so that the check sees it, and the active
        // passages are walked only afterwards. Records are edited directly, with no purchase made
        // and no money spent.
        c.Record().Level = 48;
        c.CheckPassages();
        for (PassageComponent* p : c.ActivePassages()) {
            p->Passage().IsBought = true;
            for (auto& h : p->PassageHouses()) h.Record->IsBought = true;
            for (const auto& t : p->TransportDataControllers()) t->Transport.Level = t->MaxLevel();
            // Each line is capped at its own maximum: with wideLevel 5, a line whose maximum is 3
            // gets 3.
            for (const auto& u : p->GeneralUpgradesDatas())
                u->Upgrade.Level = std::min(wideLevel, u->Settings._maxLevel);
            // Applied last, after the records are filled in, and with the continent's own active
            // state, so a continent that is not on show keeps its passages inactive.
            p->SetActive(c.IsActive());
        }
    }

    void BuyEveryContinent() {
        // Continents the controller already has are skipped, so the bought event is raised only
        // for those still to be added.
        for (const auto& s : controller->Settings().ContinentsSettings())
            if (controller->Find(s->ContinentId()) == nullptr)
                GameEvents::OnContinentBought.Raise(s->ContinentId());
    }

    // An income and an autotap booster on every continent that outlast any run.
    void StartBoosters() {
        for (ContinentComponent* c : controller->Continents()) {
            auto& boosters = *c->BoostersController();
            boosters.ActivateBooster(BoosterType::Income2X);
            boosters.ActivateBooster(BoosterType::Autotap);
            // The boosters have just been activated, so their records exist to be stretched. The
            // casts pick out the two kinds and leave other boosters alone.
            for (const auto& b : *c->Record().Boosters) {
                if (auto* income = dynamic_cast<BoosterIncome*>(b.get())) income->RemainTime = 1e9f;
                if (auto* tap = dynamic_cast<BoosterAutotap*>(b.get())) tap->RemainTime = 1e9f;
            }
        }
    }
};

// Runs with autosave off and the world map open, so the loop measures only the stepping of the
// logical game. Only continent_1 is filled.
void BM_IdleFullContinent(benchmark::State& state) {
    IdleBenchGame game(false);
    game.controller->OpenWorldMap();
    game.Frames(1, 1.0 / 60.0);
    IdleBenchGame::Fill(*game.controller->Find("continent_1"), 5);
    constexpr double STEP = 5.0;
    // Set directly rather than through Frames, so no long frame runs before the time limits below
    // are raised to match.
    game.backend->step = STEP;
    // As the sim runs it: one fixed step per long frame.
    platform::Time::SetMaximumDeltaTime(static_cast<float>(STEP));
    // Fixed step and frame step are equal, giving one update per frame. With a fixed step of 1/60
    // s, the same 5 s frame would need 300.
    platform::Time::SetFixedDeltaTime(static_cast<float>(STEP));
    const double money = game.controller->WorldInfo().Money();
    for (auto _ : state) game.engine->RunFrame();
    benchmark::DoNotOptimize(game.controller->WorldInfo().Money() - money);
    // Simulated time over real time: 720 frames of 5 s make 3,600 s, or one hour, which the rate
    // flag divides by the elapsed seconds.
    state.counters["sim_hours_per_s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * STEP / 3600.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_IdleFullContinent);

void ControllerOnlyFrame(benchmark::State& state, bool showContinent1) {
    IdleBenchGame game(true);
    game.BuyEveryContinent();
    if (showContinent1)
        game.controller->CreateContinentMap("continent_1");
    else
        game.controller->OpenWorldMap();
    game.Frames(1, 1.0 / 60.0);
    for (ContinentComponent* c : game.controller->Continents()) IdleBenchGame::Fill(*c, 5);
    game.StartBoosters();
    // Past the first autosave, so every buffer has its working size.
    game.Frames(1300, 1.0 / 60.0);
    std::uint64_t allocs = 0, quietFrames = 0, saves = 0;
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
    state.counters["allocs_per_frame"] =
        quietFrames ? static_cast<double>(allocs) / static_cast<double>(quietFrames) : 0.0;
    state.counters["saving_frames"] = static_cast<double>(saves);
    state.counters["continents"] = static_cast<double>(game.controller->Continents().size());
}

void BM_ControllerOnlyFrameAllContinents(benchmark::State& state, bool showContinent1) {
    ControllerOnlyFrame(state, showContinent1);
}
BENCHMARK_CAPTURE(BM_ControllerOnlyFrameAllContinents, world, false);
BENCHMARK_CAPTURE(BM_ControllerOnlyFrameAllContinents, continent1_shown, true);

// Uses the file store, with autosave off so that the explicit SaveAll calls are the only saves in
// the loop.
void BM_SaveAll(benchmark::State& state) {
    IdleBenchGame game(false, true);
    game.BuyEveryContinent();
    game.controller->OpenWorldMap();
    game.Frames(1, 1.0 / 60.0);
    // Filling every continent gives the records bought passages and raised levels, so the saves
    // carry a built-up game rather than fresh continents.
    for (ContinentComponent* c : game.controller->Continents()) IdleBenchGame::Fill(*c, 5);
    // No frame runs between saves, so the game does not advance and each iteration saves the same
    // state.
    for (auto _ : state) benchmark::DoNotOptimize(game.controller->SaveAll());
    state.counters["continents"] = static_cast<double>(game.controller->Continents().size());
}
BENCHMARK(BM_SaveAll)->Unit(benchmark::kMicrosecond);

} // namespace

// The continent HUD's share of one delivery in the running game: a fresh continent_1 with the
// tutorials done and the camera on passage_2, so the level bar, the money bar and the unlock
// panel (following the money) all refresh. One iteration is what a credited label does to
// them: a little experience and a money change that flips the unlock price between affordable
// and not. Reports mean and p99 per delivery and heap allocations per delivery (goal 0).
#include "AllocCounter.h"
#include "Latency.h"

#include "app/GameScenes.h"
#include "core/GameEvents.h"
#include "core/Saves.h"
#include "economy/ContinentComponent.h"
#include "economy/ContinentsController.h"
#include "economy/hud/UnlockLocationPanel.h"
#include "passages/PassageComponent.h"
#include "passages/PassagesManager.h"
#include "platform/app.h"
#include "platform/assets.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/ui/node_path.h"
#include "transport/ActivePassageComponent.h"
#include "tutorial/TutorialID.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::int64_t DELIVERIES = 20'000;

void BM_HudDeliveryRefresh(benchmark::State& state) {
    platform::Log::SetQuiet(true);
    const auto dir = std::filesystem::temp_directory_path() /
                     ("quavelo-hud-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    platform::Application::SetPersistentDataPath(dir.string());
    platform::PrefsStore::ResetInstance();
    Modules::Saves::Saves::Reset();
    platform::Assets::SetContentRoot(std::string(QUAVELO_BENCH_DIR) + "/../content");
    Quavelo::RegisterGameScenes();
    Quavelo::GameAutosaveEnabled() = false;
    platform::EngineConfig config;
    config.dataFolder = dir.string();
    config.seed = 3;
    platform::Engine engine(std::move(config));
    platform::Time::SetTargetFrameRate(60);
    for (std::string_view name : TUTORIAL_ID_NAMES)
        Modules::Saves::Saves::SetTutorialCompleted(std::string(name));
    bool started = false;
    GameEvents::OnGameStarted.Add(&started, "bench", [&started] { started = true; });
    platform::SceneManager::LoadScene("Loading");
    for (int i = 0; i < 600 && !started; ++i) engine.RunFrame();
    GameEvents::OnGameStarted.Remove(&started, "bench");
    engine.RunFrames(120);
    GameEvents::OnMoveToPassage.Raise("passage_2");
    engine.RunFrames(120);
    ContinentsController* controller = ContinentsController::InstanceIfAlive();
    ActivePassageComponent* current = PassagesManager::CurrentActivePassage();
    platform::GameObject* panelObject =
        platform::ui::FindNodeByPath("Canvas/Main/UnlockLocationSlot/UnlockLocation");
    auto* panel =
        panelObject != nullptr ? panelObject->GetComponent<UnlockLocationPanel>() : nullptr;
    if (!started || controller == nullptr || controller->Current() == nullptr ||
        current == nullptr || current->PassageId() != "passage_2" || panel == nullptr ||
        !panel->IsShown()) {
        state.SkipWithError("the game did not show passage_2's unlock panel");
        return;
    }
    ContinentComponent& continent = *controller->Current();
    ContinentDataController& data = continent.ContinentDataController();
    const double price = current->GetPassageComponent()->PassageSettings().Price();
    // Unlocked, so the panel shows and re-tints the price on every change.
    while (continent.Record().Level <
           current->GetPassageComponent()->PassageSettings().LevelToUnlock())
        data.LvlUp();
    // Warm-up: both tints and both bar texts once.
    data.SetMoney(price);
    data.SetMoney(0.0);
    data.AddExp(1e-9);

    std::vector<double> micros(static_cast<std::size_t>(DELIVERIES));
    std::int64_t i = 0;
    const bench::AllocStats before = bench::CurrentAllocStats();
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        data.AddExp(1e-9);
        data.SetMoney(i % 2 == 0 ? price * 2.0 : price * 0.5);
        const auto t1 = std::chrono::steady_clock::now();
        const double us = std::chrono::duration<double, std::micro>(t1 - t0).count();
        micros[static_cast<std::size_t>(i)] = us;
        state.SetIterationTime(us * 1e-6);
        ++i;
    }
    const bench::AllocStats after = bench::CurrentAllocStats();
    bench::ReportLatency(state, micros, static_cast<std::size_t>(i));
    state.counters["allocs_per_delivery"] = static_cast<double>(after.count - before.count) /
                                            static_cast<double>(std::max<std::int64_t>(i, 1));
    engine.Shutdown();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_HudDeliveryRefresh)
    ->Iterations(DELIVERIES)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace

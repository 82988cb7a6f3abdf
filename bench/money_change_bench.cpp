// One money change in the running game, worst case: the real game scenes and layouts over a
// continent_1 save at level 48 with every passage, house, crew member and vehicle bought
// (bench/fixtures/money_change_save), Main's passage-wide buttons bound, the crew, pier, hangar
// and lighthouse screens of the passage on show enabled at once, the house props and markers of
// every passage scene, and the world-map button. One iteration is one Money
// assignment alternating between 0 and the median price on show, so about half of the
// affordability flags flip each time. Reports mean and p99 per change (goal <= 20 us) and heap
// allocations per change (goal 0).
#include "AllocCounter.h"
#include "Latency.h"

#include "app/GameScenes.h"
#include "app/SaveSchema.h"
#include "core/GameEvents.h"
#include "core/Saves.h"
#include "economy/ContinentComponent.h"
#include "economy/ContinentStore.h"
#include "economy/ContinentsController.h"
#include "passages/ActiveHouseBaseComponent.h"
#include "passages/PassageComponent.h"
#include "passages/PassageTransportUpgradesData.h"
#include "passages/PassagesManager.h"
#include "passages/TransportDataController.h"
#include "platform/app.h"
#include "platform/assets.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/ui/node_path.h"
#include "transport/ActivePassageComponent.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::int64_t CHANGES = 20'000;

// The save set packed as `quavelo save pack` would, the preferences copied.
std::string MakeDataFolder() {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("quavelo-money-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string fixture = std::string(QUAVELO_BENCH_DIR) + "/fixtures/money_change_save";
    for (const char* name : {"World", "Continent_continent_1"}) {
        std::ifstream in(fixture + "/" + name + ".json");
        const std::string bytes = ::Saves::PackFromJson(::Saves::Json::parse(in));
        std::ofstream out(dir / (std::string(name) + ".dat"), std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    std::filesystem::copy_file(fixture + "/prefs.json", dir / "prefs.json",
                               std::filesystem::copy_options::overwrite_existing);
    return dir.string();
}

// Every price a button or prop of the continent can show.
std::vector<double> PricesOnShow(ContinentComponent& continent) {
    std::vector<double> prices;
    for (PassageComponent* p : continent.ActivePassages()) {
        for (const auto& line : p->GeneralUpgradesDatas()) prices.push_back(line->Price());
        for (const auto& t : p->TransportDataControllers()) prices.push_back(t->Price());
    }
    return prices;
}

void BM_MoneyChangeAllButtons(benchmark::State& state) {
    platform::Log::SetQuiet(true);
    const std::string dir = MakeDataFolder();
    platform::Application::SetPersistentDataPath(dir);
    platform::PrefsStore::ResetInstance();
    Modules::Saves::Saves::Reset();
    platform::Assets::SetContentRoot(std::string(QUAVELO_BENCH_DIR) + "/../content");
    Quavelo::RegisterGameScenes();
    Quavelo::GameAutosaveEnabled() = false;
    platform::EngineConfig config;
    config.dataFolder = dir;
    config.seed = 3;
    platform::Engine engine(std::move(config));
    platform::Time::SetTargetFrameRate(60);
    bool started = false;
    GameEvents::OnGameStarted.Add(&started, "bench", [&started] { started = true; });
    platform::SceneManager::LoadScene("Loading");
    for (int i = 0; i < 600 && !started; ++i) engine.RunFrame();
    GameEvents::OnGameStarted.Remove(&started, "bench");
    // Map built, passage scenes settled, Main's buttons bound.
    engine.RunFrames(120);
    ContinentsController* controller = ContinentsController::InstanceIfAlive();
    if (!started || controller == nullptr || controller->Current() == nullptr) {
        state.SkipWithError("the game did not start on a continent map");
        return;
    }
    // Every house screen of the passage on show opened in turn, then all of them enabled at
    // once: each follows the money while it is enabled.
    int screens = 0;
    if (ActivePassageComponent* scene = PassagesManager::CurrentActivePassage()) {
        for (auto* house :
             scene->gameObject().GetComponentsInChildren<ActiveHouseBaseComponent>(true)) {
            house->OnHouseClicked();
            engine.RunFrames(3);
        }
    }
    for (const char* path : {"Canvas/CrewScreen", "Canvas/PassageHousePier",
                             "Canvas/PassageHouseHangar", "Canvas/PassageHouseLightHouse"}) {
        if (platform::GameObject* screen = platform::ui::FindNodeByPath(path)) {
            screen->SetActive(true);
            ++screens;
        }
    }
    engine.RunFrames(2);
    ContinentComponent& continent = *controller->Current();
    std::vector<double> prices = PricesOnShow(continent);
    std::sort(prices.begin(), prices.end());
    const double median = prices.empty() ? 1.0 : prices[prices.size() / 2];
    ContinentDataController& data = continent.ContinentDataController();

    std::vector<double> micros(static_cast<std::size_t>(CHANGES));
    std::int64_t i = 0;
    const bench::AllocStats before = bench::CurrentAllocStats();
    for (auto _ : state) {
        const double money = (i % 2 == 0) ? median : 0.0;
        const auto t0 = std::chrono::steady_clock::now();
        data.SetMoney(money);
        const auto t1 = std::chrono::steady_clock::now();
        const double us = std::chrono::duration<double, std::micro>(t1 - t0).count();
        micros[static_cast<std::size_t>(i)] = us;
        state.SetIterationTime(us * 1e-6);
        ++i;
    }
    const bench::AllocStats after = bench::CurrentAllocStats();
    bench::ReportLatency(state, micros, static_cast<std::size_t>(i));
    state.counters["allocs_per_change"] = static_cast<double>(after.count - before.count) /
                                          static_cast<double>(std::max<std::int64_t>(i, 1));
    state.counters["prices_on_show"] = static_cast<double>(prices.size());
    state.counters["screens_enabled"] = screens;
    engine.Shutdown();
}
BENCHMARK(BM_MoneyChangeAllButtons)
    ->Iterations(CHANGES)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace

// The booster offer's per-frame share and the countdown label. BM_ProposalFrame: one frame of
// the proposal timers of all three continents (continent_1 shown and counting down, the other
// two idle), allocations counted per frame (goal: under 1 us, none). BM_BoosterButtonLabel:
// the running booster's button given a remaining time whose whole second changed on every
// call, so each iteration formats and sets the "mm:ss" text (goal: under 200 ns, none).
#include "AllocCounter.h"

#include "boosters/ContinentBoosterProposal.h"
#include "boosters/hud/BoosterButton.h"
#include "core/DelayManager.h"
#include "core/GameEvents.h"
#include "core/Saves.h"
#include "economy/ContinentComponent.h"
#include "economy/ContinentStore.h"
#include "economy/ContinentsController.h"
#include "platform/app.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/ui/text.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// The game scene's logical part (delay manager, continents controller) with every continent
// bought and continent_1 on screen; records in memory.
struct ProposalBenchGame {
    std::unique_ptr<platform::Engine> engine;
    ContinentsController* controller = nullptr;
    MemoryContinentStore memory;

    ProposalBenchGame() {
        platform::Log::SetQuiet(true);
        const std::string dir =
            (std::filesystem::temp_directory_path() / "quavelo-boosters-bench").string();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        platform::Application::SetPersistentDataPath(dir);
        platform::PrefsStore::ResetInstance();
        Modules::Saves::Saves::Reset();
        ContinentStores::SetCurrent(&memory);
        platform::ManualClock::Set(
            *platform::DateTime::FromCivil({2030, 1, 1, 10, 0, 0, 0}, platform::DateTimeKind::Utc));
        platform::SceneManager::Register("BoostersBench", [](platform::Scene& scene) {
            platform::GameObject::Create("DelayManager", scene)->AddComponent<DelayManager>();
            platform::GameObject::Create("ContinentsController", scene)
                ->AddComponent<ContinentsController>();
        });
        ContinentsController::RegisterMapScenes();
        platform::EngineConfig config;
        config.dataFolder = dir;
        engine = std::make_unique<platform::Engine>(std::move(config));
        platform::SceneManager::LoadScene("BoostersBench");
        engine->RunFrame();
        controller = ContinentsController::InstanceIfAlive();
        controller->SetAutosaveEnabled(false);
        controller->Initialize();
        engine->RunFrame();
        for (const auto& s : controller->Settings().ContinentsSettings())
            if (controller->Find(s->ContinentId()) == nullptr)
                GameEvents::OnContinentBought.Raise(s->ContinentId());
        controller->CreateContinentMap("continent_1");
        engine->RunFrames(2);
    }
    ~ProposalBenchGame() {
        engine->Shutdown();
        engine.reset();
        ContinentStores::SetCurrent(nullptr);
        platform::WallClock::Unpin();
    }
};

void BM_ProposalFrame(benchmark::State& state) {
    ProposalBenchGame game;
    std::vector<ContinentBoosterProposal*> proposals;
    for (ContinentComponent* c : game.controller->Continents())
        if (auto* p = c->gameObject().GetComponent<ContinentBoosterProposal>())
            proposals.push_back(p);
    // The shown continent's timer counts down for the whole run without falling due.
    for (ContinentBoosterProposal* p : proposals)
        if (p->_isContinentActive) p->_currentDelay = 1e30f;
    std::uint64_t allocs = 0;
    for (auto _ : state) {
        const auto before = bench::CurrentAllocStats().count;
        for (ContinentBoosterProposal* p : proposals) p->Update();
        allocs += bench::CurrentAllocStats().count - before;
    }
    int counting = 0;
    for (const ContinentBoosterProposal* p : proposals)
        counting += (p->_isContinentActive && p->_isAvailable && !p->_isReady) ? 1 : 0;
    state.counters["continents"] = static_cast<double>(proposals.size());
    state.counters["timers_counting"] = counting;
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocs) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ProposalFrame);

void BM_BoosterButtonLabel(benchmark::State& state) {
    platform::Log::SetQuiet(true);
    platform::Engine engine{platform::EngineConfig{}};
    auto* object = platform::GameObject::Create("Income2X");
    auto* label = object->AddComponent<platform::ui::Text>();
    auto* button = object->AddComponent<Booster::BoosterButton>(BoosterType::Income2X, label);
    constexpr float START = 3600.7f;
    float remaining = START;
    button->ShowRemaining(remaining + 1.0f);
    std::uint64_t allocs = 0;
    for (auto _ : state) {
        const auto before = bench::CurrentAllocStats().count;
        button->ShowRemaining(remaining);
        allocs += bench::CurrentAllocStats().count - before;
        remaining -= 1.0f;
        if (remaining < 0.0f) remaining = START;
    }
    benchmark::DoNotOptimize(label->text().size());
    state.counters["allocs_per_label"] =
        static_cast<double>(allocs) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BoosterButtonLabel);

} // namespace

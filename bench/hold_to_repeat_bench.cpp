// Hold-to-repeat on a passage-wide upgrade button: a finger held on the button through the real
// event system buys 1,000 levels on the fixed step (interval = step, so one purchase a frame),
// with money for all and a cap above 1,000 (bench/fixtures/hold_content). Reports the time per
// purchase and the heap allocations per purchase after the first one (goal 0).
#include "AllocCounter.h"

#include "core/DelayManager.h"
#include "core/Saves.h"
#include "economy/ContinentComponent.h"
#include "economy/ContinentStore.h"
#include "economy/ContinentsController.h"
#include "passages/PassageComponent.h"
#include "passages/PassageTransportUpgradesData.h"
#include "passages/upgrade_panel/GeneralTransportUpgradesController.h"
#include "passages/upgrade_panel/UpgradeButton.h"
#include "platform/app.h"
#include "platform/assets.h"
#include "platform/engine.h"
#include "platform/headless/backend_headless.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/node_path.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/AdvertisingManager.h"
#include "ui/GameScreen.h"
#include "ui/VibrationConfig.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {

// A power of two, so it is exact in binary: the cast to float for the button's interval loses
// nothing. A step such as 1/60 would round differently as float and as double, and a repeat could
// fall a frame late.
constexpr double STEP = 1.0 / 64.0;
constexpr int PURCHASES = 1000;

// Gives the engine the same delta every frame, so purchases per frame do not depend on the
// machine's speed.
class FixedStepBackend : public platform::HeadlessBackend {
public:
    double FrameDelta(int) override { return STEP; }
};

// Builds one continent and one upgrade button and drives them with injected pointer events. The
// store and the vibration settings are handed out as raw pointers, so they must outlive their use
// by the engine.
struct HoldWorld {
    MemoryContinentStore store;
    Quavelo::VibrationConfig vibration;
    std::unique_ptr<platform::Engine> engine;
    ContinentsController* controller = nullptr;
    PassageComponent* passage = nullptr;
    platform::Vector2 centre{0.0f};

    HoldWorld() {
        platform::Log::SetQuiet(true);
        const auto dir = std::filesystem::temp_directory_path() /
                         ("quavelo-hold-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        platform::Application::SetPersistentDataPath(dir.string());
        platform::PrefsStore::ResetInstance();
        Modules::Saves::Saves::Reset();
        platform::Assets::SetContentRoot(std::string(QUAVELO_BENCH_DIR) + "/fixtures/hold_content");
        ContinentStores::SetCurrent(&store);
        platform::SceneManager::Register("HoldMain", [](platform::Scene& scene) {
            platform::GameObject::Create("DelayManager", scene)->AddComponent<DelayManager>();
            platform::GameObject::Create("ContinentsController", scene)
                ->AddComponent<ContinentsController>();
        });
        ContinentsController::RegisterMapScenes();
        platform::EngineConfig config;
        config.dataFolder = dir.string();
        config.backend = std::make_unique<FixedStepBackend>();
        engine = std::make_unique<platform::Engine>(std::move(config));
        platform::SceneManager::LoadScene("HoldMain");
        engine->RunFrame();
        controller = ContinentsController::InstanceIfAlive();
        // Switched off before Initialize, so no autosave can land in a measured frame and add its
        // time and allocations.
        controller->SetAutosaveEnabled(false);
        controller->Initialize();
        engine->RunFrame();

        platform::GameObject::Create("EventSystem")->AddComponent<platform::ui::EventSystem>();
        platform::GameObject::Create("Ads")->AddComponent<QuaveloAdvertising::AdvertisingManager>();
        auto* canvas = platform::GameObject::Create("Canvas");
        canvas->AddComponent<platform::ui::Canvas>();
        canvas->AddComponent<platform::ui::RectTransform>()->SetFullStretch();
        auto* main = platform::GameObject::Create("Main", canvas->transform());
        main->AddComponent<platform::ui::RectTransform>()->SetFullStretch();
        main->AddComponent<platform::ui::Image>()->color = {0, 0, 0, 0};
        main->AddComponent<GameScreen>(&vibration);
        auto* holder = platform::GameObject::Create("Upgrades", main->transform());
        holder->AddComponent<platform::ui::RectTransform>()->SetFullStretch();
        auto* o = platform::GameObject::Create("upgrade_income", holder->transform());
        auto* rt = o->AddComponent<platform::ui::RectTransform>();
        rt->SetSizeDelta({400.0f, 200.0f});
        o->AddComponent<platform::ui::Image>();
        // Labels do not take raycasts: they are children of the button, and the press has to hit
        // the button's own image.
        auto label = [o](const char* name) {
            auto* t = platform::GameObject::Create(name, o->transform());
            t->AddComponent<platform::ui::RectTransform>();
            auto* text = t->AddComponent<platform::ui::Text>();
            text->raycastTarget = false;
            return text;
        };
        // Filled by position: three texts, then three objects. Swapping two of the same type would
        // still compile but give the button the wrong part.
        UpgradeButton::Parts parts{label("Level"),
                                   label("Price"),
                                   label("Name"),
                                   platform::GameObject::Create("Marker", o->transform()),
                                   platform::GameObject::Create("Video", o->transform()),
                                   platform::GameObject::Create("PriceFace", o->transform())};
        o->AddComponent<UpgradeButton>("upgrade_income", parts, static_cast<float>(STEP));
        auto* upgrades = holder->AddComponent<GeneralTransportUpgradesController>();
        passage = controller->Continents().front()->ActivePassages().front();
        upgrades->SetCurrentPassage(passage);
        engine->RunFrame();
        // Read after a frame has run with the finished hierarchy. The button must have a screen
        // rectangle by now, since the result is dereferenced.
        centre = platform::ui::NodeScreenRect(*o)->center();
    }

    // The engine goes first, while the store is still installed for whatever its teardown does.
    // Then the global pointer is cleared, before the member it points to is destroyed.
    ~HoldWorld() {
        engine.reset();
        ContinentStores::SetCurrent(nullptr);
    }

    int Level() { return passage->GetGeneralUpgradeData("upgrade_income")->Upgrade.Level; }
    // Writes the level straight into the record: no price is paid and no purchase runs, which lets
    // a round return to level 1.
    void SetLevel(int level) {
        passage->GetGeneralUpgradeData("upgrade_income")->Upgrade.Level = level;
    }
    // Injects the event and then runs a frame to process it. Down and Up share one id and
    // position, so they act as one finger.
    void Pointer(platform::PointerPhase phase) {
        engine->headlessBackend()->InjectPointer(platform::PointerEvent{-1, centre, phase});
        engine->RunFrame();
    }
    ContinentDataController& Money() {
        return controller->Continents().front()->ContinentDataController();
    }
};

void BM_HoldToRepeat1000(benchmark::State& state) {
    HoldWorld world;
    std::uint64_t allocsAfterFirst = 0;
    std::int64_t purchases = 0;
    std::int64_t frames = 0;
    double seconds = 0.0;
    for (auto _ : state) {
        // The reset and its frame stay out of the measured time; the frame runs with the new level
        // and money before the press.
        state.PauseTiming();
        world.SetLevel(1);
        // Money for all of them, whatever the previous round spent.
        world.Money().SetMoney(1e12);
        world.engine->RunFrame();
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        // The press buys the first level at once.
        world.Pointer(platform::PointerPhase::Down);
        // Sampled after the press frame, so the first purchase's allocations are left out although
        // its time is counted.
        const bench::AllocStats first = bench::CurrentAllocStats();
        // 1 + 1000 = 1001. The press takes the level from 1 to 2, which leaves the loop 999
        // repeats, one per frame.
        const int target = 1 + PURCHASES;
        while (world.Level() < target && frames < 1'000'000) {
            world.engine->RunFrame();
            ++frames;
        }
        allocsAfterFirst += bench::CurrentAllocStats().count - first.count;
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        purchases += world.Level() - 1;
        state.PauseTiming();
        // Lifting the finger ends the hold, so the next round's Down starts a fresh one.
        world.Pointer(platform::PointerPhase::Up);
        state.ResumeTiming();
    }
    state.counters["purchases_per_round"] =
        static_cast<double>(purchases) / static_cast<double>(state.iterations());
    state.counters["us_per_purchase"] = seconds * 1e6 / static_cast<double>(purchases);
    // Each round has one purchase outside the allocation count, so one per round is taken off: 10
    // full rounds give 10,000 - 10 = 9,990.
    state.counters["allocs_per_purchase_after_first"] =
        static_cast<double>(allocsAfterFirst) /
        static_cast<double>(purchases - static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_HoldToRepeat1000)->Unit(benchmark::kMillisecond);

} // namespace

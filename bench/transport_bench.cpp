// Passage simulation speed: one logic frame of passage_1 with four ferries at top capacity, one
// tap per second and a pearl (a click event) up on the passage (with allocations per frame after
// warm-up), the same for the goods passages with every slot and prop, and trips simulated per
// wall-clock second with drawing off.
#include "AllocCounter.h"

#include "crowds/CrowdController.h"
#include "events/ActivePassageEventController.h"
#include "events/EventPrefabs.h"
#include "events/GameEvent.h"
#include "events/objects/PassageEventObject.h"
#include "passages/PassageSettings.h"
#include "passages/PassageTransportUpgradesData.h"
#include "passages/TransportDataController.h"
#include "platform/assets.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/object_template.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "transport/ActivePassageComponent.h"
#include "transport/IPassageTimeScale.h"
#include "transport/PassageTemplate.h"
#include "transport/TransportBezierMovementController.h"
#include "transport/TransportComponent.h"
#include "transport/TripIncomeSources.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace {

// Builds playable passages from their settings and scene templates, steps them frame by frame and
// reports frame times, allocations and trips per second. These fixed sources leave the income
// upgrade and the ferry's own coefficient as the only inputs read from game data, while a tap
// provider pushes a changing time scale to its consumers. Passage wires both to a scene for the
// passage_1 runs, and the goods benchmark does the same wiring by hand. Links and provider go in
// before the first frame, then come activation and the vehicles; at the end the engine goes before
// the data its components use. The spacing benchmark stands apart and needs only a bare passage.
struct NeutralSources : ITripIncomeSources {
    // Not owned, and GlobalIncome reads it without a check, so it must be set before the passage
    // can ask for income.
    PassageTransportUpgradesData* income = nullptr;
    float StartIncomeCoeff() const override { return 1.0f; }
    double ContinentIncomeUpgrade() const override { return 0.0; }
    double LightHouseMultiplier() const override { return 1.0; }
    double GlobalIncome() const override { return income->Value(); }
    double FerryIncome(const ITransport& t) const override {
        return t.TransportData()->IncomeCoeffValue();
    }
    float CashierIncomeCoeff() const override { return 1.0f; }
    double BoosterMultiplier() const override { return 1.0; }
    double BalanceMoneyReceived() const override { return 1.0; }
    double BalanceBoosterMultiplier() const override { return 1.0; }
    // Fixed, so that chance does not make one run differ from the next.
    bool IsCrit() override { return false; }
    float CritValue() const override { return 2.0f; }
};

// A tap raises the factor by 1/10 and it slides back to 0 over 2 s, as the passage time scale
// does; consumers are told every frame it changes.
struct TapProvider : IPassageTimeScaleProvider {
    // Borrowed pointers: a consumer has to be removed before it is destroyed, because Set calls
    // every entry.
    std::vector<IPassageTimeScaleConsumer*> consumers;
    float factor = 0.0f;
    // A second registration does not add a second entry, which would make Set call the consumer
    // twice per change. It still receives the current factor, so a consumer that joins in the
    // middle of a slide starts from the right value.
    void OnRegistered(IPassageTimeScaleConsumer* c) override {
        if (std::find(consumers.begin(), consumers.end(), c) == consumers.end()) {
            consumers.push_back(c);
        }
        c->OnTimeScaleFactorUpdate(factor);
    }
    // Removing a consumer that is not in the list changes nothing.
    void OnRemoved(IPassageTimeScaleConsumer* c) override {
        consumers.erase(std::remove(consumers.begin(), consumers.end(), c), consumers.end());
    }
    // The clamp lets callers step past either end: a slide from 0.005 by 0.008 lands on 0, not
    // below it. The loop walks the live list, so a consumer must not register or remove itself
    // from inside the callback.
    void Set(float f) {
        factor = std::clamp(f, 0.0f, 1.0f);
        for (auto* c : consumers) c->OnTimeScaleFactorUpdate(factor);
    }
};

struct Passage {
    // Brings up a passage_1 that is ready to run. A negative capacityLevel stands for the top
    // level of the capacity line; any other value is used as given, while duration and income stay
    // at level 1.
    explicit Passage(int vehicles, int capacityLevel) {
        platform::Log::SetQuiet(true);
        engine = std::make_unique<platform::Engine>(platform::EngineConfig{});
        platform::Time::SetTargetFrameRate(60);
        RegisterPassageContentTypes();
        settings = platform::Assets::Load<PassageSettings>("Passages/passage_1");
        const auto& lines = settings->PassageFerriesUpgradesSettings();
        const FerriesUpgradeSettings& capacityLine = *lines.Find(FerryUpgradeIds::CAPACITY);
        // Set before the upgrade data is built on this record, so the data starts out at the
        // wanted level.
        capacityRecord.Level = capacityLevel < 0 ? capacityLine._maxLevel : capacityLevel;
        capacity = std::make_unique<PassageTransportUpgradesData>(
            capacityRecord, *lines.Find(FerryUpgradeIds::CAPACITY));
        duration = std::make_unique<PassageTransportUpgradesData>(
            durationRecord, *lines.Find(FerryUpgradeIds::DURATION));
        income = std::make_unique<PassageTransportUpgradesData>(
            incomeRecord, *lines.Find(FerryUpgradeIds::INCOME));
        sources.income = income.get();
        build = PassageTemplate::Build("scenes/passages/passage_1", {0.0f, 0.0f, 0.0f});
        passage = build.Passage;
        // The links are raw pointers into this object's members, which is why those members must
        // outlive the scene.
        passage->Links() = {capacity.get(), duration.get(), income.get(), &sources, nullptr};
        passage->SetTimeScaleProvider(&provider);
        engine->RunFrames(1);
        passage->Activate();
        for (int i = 0; i < vehicles; ++i) {
            // The at call throws if more vehicles are asked for than the settings list. Ids count
            // from one, so index 0 becomes ferry_1.
            const auto& info = settings->PassageTransportInfos().at(static_cast<std::size_t>(i));
            records.emplace_back("ferry_" + std::to_string(i + 1), 1);
            slots.push_back(
                std::make_unique<TransportDataController>("passage_1", records.back(), info, 1.0));
            passage->CreateTransport(*build.TransportPrefabs.at(TransportType::PierPassengers),
                                     slots.back().get());
        }
    }
    // The engine is the first member and would otherwise be destroyed last, after the slots,
    // records and provider its components still refer to. Resetting it here takes the scene down
    // while they are all alive.
    ~Passage() { engine.reset(); }

    // One frame with the tap schedule: a tap every 60 frames, a 2 s slide back otherwise.
    // A pearl on the passage for as long as the run lasts, under its event controller.
    void AddClickEvent() {
        std::string error;
        const platform::Template* pearl = EventPrefabs::Template("prefabs/events/pearl", &error);
        platform::Transform* events = passage->transform().Find(ActivePassageEventController::NODE);
        // Without the template or the events node nothing is added, and the run goes on without a
        // pearl.
        if (pearl == nullptr || events == nullptr) return;
        auto* object = platform::Instantiate(*pearl, events)->GetComponent<PassageEventObject>();
        object->Initialize(clickEvent);
    }

    void Frame() {
        // A tap adds 0.1 and each later frame takes off half the frame time. At 60 frames per
        // second that is about 0.0083, so a single tap has faded after some 12 frames. From then
        // until the next tap Set is not called and consumers hear nothing.
        if (platform::Time::frameCount() % 60 == 0) {
            provider.Set(provider.factor + 0.1f);
        } else if (provider.factor > 0.0f) {
            provider.Set(provider.factor - platform::Time::deltaTime() / 2.0f);
        }
        engine->RunFrame();
    }

    // Counts from the creation of the vehicles, so trips made during a warm-up are included.
    int Trips() const {
        int n = 0;
        for (TransportComponent* t : passage->Transports()) n += t->CompletedTrips();
        return n;
    }

    std::unique_ptr<platform::Engine> engine;
    // Kept for the whole run, because the upgrade lines and vehicle infos handed to the data
    // objects are references into it.
    std::shared_ptr<const PassageSettings> settings;
    GeneralPassageTransportUpgrade capacityRecord{FerryUpgradeIds::CAPACITY, 1};
    GeneralPassageTransportUpgrade durationRecord{FerryUpgradeIds::DURATION, 1};
    GeneralPassageTransportUpgrade incomeRecord{FerryUpgradeIds::INCOME, 1};
    // Declared after the records they are built on, so they are destroyed before them.
    std::unique_ptr<PassageTransportUpgradesData> capacity, duration, income;
    NeutralSources sources;
    TapProvider provider;
    GameEventClick clickEvent{PassageEventType::Click, 1 << 30, 1e9, 1e9f};
    PassageBuildResult build;
    ActivePassageComponent* passage = nullptr;
    // A deque, because adding at the end leaves existing elements where they are. References to
    // earlier records stay good as vehicles are added; a vector could move them when it grows.
    std::deque<Transport> records;
    std::vector<std::unique_ptr<TransportDataController>> slots;
};

void BM_PassageFrame(benchmark::State& state) {
    // Taken before the passage is built, so that scene_bytes covers both the building and the
    // warm-up.
    const auto built = bench::CurrentAllocStats();
    Passage p(4, -1);
    p.AddClickEvent();
    // Warm-up: one trip per ferry and at least one regroup.
    while (true) {
        bool all = true;
        for (TransportComponent* t : p.passage->Transports()) all = all && t->CompletedTrips() >= 1;
        // Both conditions must hold. With no vehicles the trip test passes at once and the clock
        // alone ends the loop; a vehicle that never finishes a trip would keep it running forever.
        if (all && platform::Time::time() > 10.0f) break;
        p.Frame();
    }
    // Ten more seconds at 60 frames per second, so that buffers can reach their working size
    // before allocations are counted.
    for (int i = 0; i < 600; ++i) p.Frame();
    const auto warmed = bench::CurrentAllocStats();
    std::vector<double> samples;
    // Room for 1,048,576 samples is taken before the counted span, so storing one does not
    // allocate.
    samples.reserve(1 << 20);
    // Gross bytes allocated to build and warm the scene (what it holds, give or take frees).
    // Counters are a map: writing one allocates, so none is written inside the counted span.
    state.counters["scene_bytes"] = static_cast<double>(warmed.bytes - built.bytes);
    const auto allocsBefore = bench::CurrentAllocStats();
    std::int64_t frames = 0;
    for (auto _ : state) {
        // The clock reads fall inside the time the benchmark library reports but outside most of
        // each sample, so its mean can sit a little above the percentiles.
        const auto t0 = std::chrono::steady_clock::now();
        p.Frame();
        const auto t1 = std::chrono::steady_clock::now();
        // Stops storing when the reserve is full instead of growing it, since growth would show up
        // as an allocation of the frame. The percentiles of a longer run then describe its
        // earliest frames.
        if (samples.size() < samples.capacity()) {
            samples.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        }
        ++frames;
    }
    const auto allocsAfter = bench::CurrentAllocStats();
    std::sort(samples.begin(), samples.end());
    // Picks a sample by rounding the rank down, without interpolation. With 1001 sorted samples,
    // 0.99 gives index 990; with four, 0.5 gives 1.5 and so index 1, the second smallest. The
    // empty case is handled first because size() - 1 would wrap around.
    auto pct = [&](double q) {
        return samples.empty() ? 0.0 : samples[static_cast<std::size_t>(q * (samples.size() - 1))];
    };
    state.counters["p50_us"] = pct(0.5);
    state.counters["p99_us"] = pct(0.99);
    state.counters["allocs_per_frame"] =
        frames ? static_cast<double>(allocsAfter.count - allocsBefore.count) / frames : 0.0;
    state.counters["crowd"] = static_cast<double>(
        p.passage->gameObject().GetComponentInChildren<CrowdController>(true)->Passengers().size());
    state.counters["scene_objects"] =
        static_cast<double>(p.passage->gameObject().scene()->objects().size());
}
BENCHMARK(BM_PassageFrame)->Name("BM_PassageFrame/passage_1_max")->Unit(benchmark::kMicrosecond);

// A goods passage with every slot owned and all its props: one logic frame, after a warm-up in
// which every vehicle has finished a trip and the piles, cars and trains have cycled.
void BM_GoodsPassageFrame(benchmark::State& state, const char* passageId) {
    const auto built = bench::CurrentAllocStats();
    platform::Log::SetQuiet(true);
    auto engine = std::make_unique<platform::Engine>(platform::EngineConfig{});
    platform::Time::SetTargetFrameRate(60);
    RegisterPassageContentTypes();
    auto settings = platform::Assets::Load<PassageSettings>(std::string("Passages/") + passageId);
    const auto& lines = settings->PassageFerriesUpgradesSettings();
    GeneralPassageTransportUpgrade capacityRecord{FerryUpgradeIds::CAPACITY, 1};
    GeneralPassageTransportUpgrade durationRecord{FerryUpgradeIds::DURATION, 1};
    GeneralPassageTransportUpgrade incomeRecord{FerryUpgradeIds::INCOME, 1};
    PassageTransportUpgradesData capacity(capacityRecord, *lines.Find(FerryUpgradeIds::CAPACITY));
    PassageTransportUpgradesData duration(durationRecord, *lines.Find(FerryUpgradeIds::DURATION));
    PassageTransportUpgradesData income(incomeRecord, *lines.Find(FerryUpgradeIds::INCOME));
    NeutralSources sources;
    sources.income = &income;
    TapProvider provider;
    PassageBuildResult build =
        PassageTemplate::Build(std::string("scenes/passages/") + passageId, {0.0f, 0.0f, 0.0f});
    // A refused template leaves no passage to drive, so this check comes before the first use of
    // build.Passage.
    if (!build.Ok()) {
        state.SkipWithError("the passage template was refused");
        return;
    }
    ActivePassageComponent* passage = build.Passage;
    passage->Links() = {&capacity, &duration, &income, &sources, nullptr};
    passage->SetTimeScaleProvider(&provider);
    engine->RunFrames(1);
    passage->Activate();
    std::deque<Transport> records;
    std::vector<std::unique_ptr<TransportDataController>> slots;
    // Takes every vehicle the settings list, with its own id, so the load follows the data and not
    // a number fixed here.
    for (const auto& info : settings->PassageTransportInfos()) {
        records.emplace_back(info.Id, 1);
        slots.push_back(
            std::make_unique<TransportDataController>(passageId, records.back(), info, 1.0));
        // A goods passage can mix kinds of vehicle, so the prefab is looked up by type for each
        // one. The at call throws if the template has no prefab for that type.
        const TransportType type = info.PassageTransportSettings->GetTransportType();
        passage->CreateTransport(*build.TransportPrefabs.at(type), slots.back().get());
    }
    // The same tap schedule as Passage::Frame. Change both together, or the figures for the
    // passages no longer compare.
    auto frame = [&provider, &engine] {
        if (platform::Time::frameCount() % 60 == 0) {
            provider.Set(provider.factor + 0.1f);
        } else if (provider.factor > 0.0f) {
            provider.Set(provider.factor - platform::Time::deltaTime() / 2.0f);
        }
        engine->RunFrame();
    };
    while (true) {
        bool all = true;
        // Two trips each and a full minute, longer than for passage_1, since props with cycles of
        // their own have to settle as well.
        for (TransportComponent* t : passage->Transports()) all = all && t->CompletedTrips() >= 2;
        if (all && platform::Time::time() > 60.0f) break;
        frame();
    }
    // Another minute of game time at 60 frames per second.
    for (int i = 0; i < 3600; ++i) frame();
    const auto warmed = bench::CurrentAllocStats();
    // Written before the next snapshot, because adding a counter allocates and would be charged to
    // the frames.
    state.counters["scene_bytes"] = static_cast<double>(warmed.bytes - built.bytes);
    std::vector<double> samples;
    samples.reserve(1 << 20);
    const auto allocsBefore = bench::CurrentAllocStats();
    std::int64_t frames = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        frame();
        const auto t1 = std::chrono::steady_clock::now();
        if (samples.size() < samples.capacity()) {
            samples.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        }
        ++frames;
    }
    const auto allocsAfter = bench::CurrentAllocStats();
    std::sort(samples.begin(), samples.end());
    auto pct = [&](double q) {
        return samples.empty() ? 0.0 : samples[static_cast<std::size_t>(q * (samples.size() - 1))];
    };
    state.counters["p50_us"] = pct(0.5);
    state.counters["p99_us"] = pct(0.99);
    state.counters["allocs_per_frame"] =
        frames ? static_cast<double>(allocsAfter.count - allocsBefore.count) / frames : 0.0;
    state.counters["scene_objects"] =
        static_cast<double>(passage->gameObject().scene()->objects().size());
    state.counters["vehicles"] = static_cast<double>(passage->Transports().size());
    // The scene goes first: its components unsubscribe from the records above.
    engine.reset();
}
// The second argument becomes part of the benchmark's name and the third is passed in as
// passageId, so a further goods passage needs only another line like this.
BENCHMARK_CAPTURE(BM_GoodsPassageFrame, passage_4, "passage_4")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GoodsPassageFrame, passage_5, "passage_5")->Unit(benchmark::kMicrosecond);

void BM_HeadlessTrips(benchmark::State& state) {
    for (auto _ : state) {
        // Two ferries at capacity level 1. Building the passage happens before t0, so trips/s
        // leaves it out, while the time reported by the library includes it.
        Passage p(2, 1);
        const auto t0 = std::chrono::steady_clock::now();
        // Ten minutes of game time at 60 frames per second. The engine is stepped directly, not
        // through Frame, so there are no taps and the time scale factor stays at 0.
        for (int i = 0; i < 36000; ++i) p.engine->RunFrame();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.counters["trips/s"] = p.Trips() / seconds;
        state.counters["run_36000_s"] = seconds;
    }
}
// A single iteration, because one pass is already a whole simulation and each pass overwrites the
// counters of the one before.
BENCHMARK(BM_HeadlessTrips)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// The spacing rule of eight pool-path vehicles close together: each physics step every one
// looks at the other seven.
void BM_BezierSpacingStep(benchmark::State& state) {
    platform::Log::SetQuiet(true);
    platform::Engine engine;
    auto* root = platform::GameObject::Create("passage");
    auto* passage = root->AddComponent<ActivePassageComponent>();
    const platform::Template& vehicle =
        platform::Template::Register("bench/pool_vehicle", [](platform::GameObject& o) {
            o.AddComponent<TransportComponent>()->_transportType = TransportType::PierPassengers;
            o.AddComponent<TransportBezierMovementController>();
        });
    std::vector<TransportBezierMovementController*> movers;
    for (int i = 0; i < 8; ++i) {
        // No data controller is passed: only the positions and the movement component matter here.
        TransportComponent* t = passage->CreateTransport(vehicle, nullptr);
        // Rows of three, 1.5 apart: vehicle 4 stands at (1.5, 0, 1.5) and vehicle 7 at (1.5, 0,
        // 3). No frame is run afterwards, so the engine does not move them during the measurement.
        t->transform().SetPosition(
            {static_cast<float>(i % 3) * 1.5f, 0.0f, static_cast<float>(i / 3) * 1.5f});
        // Looked up once here, so the component search is not part of the timed loop.
        movers.push_back(t->GetComponent<TransportBezierMovementController>());
    }
    const bench::AllocStats before = bench::CurrentAllocStats();
    float sum = 0.0f;
    // One iteration asks all eight vehicles, so the time and the allocs counter are for a whole
    // step, not for one vehicle.
    for (auto _ : state)
        for (auto* m : movers) sum += m->CloseVelocityCoeff();
    const bench::AllocStats after = bench::CurrentAllocStats();
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(after.count - before.count),
                                                  benchmark::Counter::kAvgIterations);
    // Uses the sum, so the compiler cannot drop the calls that feed it.
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_BezierSpacingStep);

} // namespace

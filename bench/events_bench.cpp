// Passage events and doubloon chests: the chest generator's start, and per frame the event
// schedulers of three continents counting down (one shown), a tap on a pearl with its pooled
// money label, and a rain cloud roaming, each with allocations per iteration after warm-up.
#include "AllocCounter.h"

#include "core/PoolManager.h"
#include "core/saves/Serializer.h"
#include "events/ContinentEventsController.h"
#include "events/DoubloonsGenerator.h"
#include "events/DoubloonsGeneratorTraits.h"
#include "events/EventPrefabs.h"
#include "events/GameEvent.h"
#include "events/objects/PassageEventObjectClick.h"
#include "events/objects/PassageEventObjectCloud.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/object_template.h"
#include "platform/time.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>

namespace {

// ---- doubloon chests ---------------------------------------------------------------------------

// The chest generator's start from a saved state held in memory (no file read or written):
// decoding the record and catching up from its stamp. A year-1 stamp (a zeroed record) must
// cost what a stamp of two hours ago does: the catch-up is one step, never one per delay missed.
void BM_DoubloonGeneratorLoad(benchmark::State& state, bool fromYearOne) {
    platform::Log::SetQuiet(true);
    platform::Engine engine{platform::EngineConfig{}};
    const DateTime now = *DateTime::FromCivil({2030, 1, 1, 10, 0, 0, 0}, DateTimeKind::Utc);
    platform::ManualClock::Set(now);
    DoubloonsGenerator::State saved;
    saved._generatedCount = 4;
    saved._lastActiveDate =
        fromYearOne ? DateTime::MinValue() : now.Add(TimeSpan::FromSeconds(-7200)).ToLocalTime();
    const std::string bytes = Saves::RootCodec<DoubloonsGenerator::State>::Encode(saved);
    auto* generator =
        platform::GameObject::Create("DoubloonsGenerator")->AddComponent<DoubloonsGenerator>();
    std::uint64_t allocs = 0;
    for (auto _ : state) {
        const auto before = bench::CurrentAllocStats().count;
        generator->RestoreState(Saves::DecodeChecked<DoubloonsGenerator::State>(bytes), now);
        allocs += bench::CurrentAllocStats().count - before;
        benchmark::DoNotOptimize(generator->GeneratedCount());
    }
    if (generator->LastActiveUtc() != now) state.SkipWithError("the catch-up did not reach now");
    state.counters["allocs_per_load"] =
        static_cast<double>(allocs) / static_cast<double>(state.iterations());
    platform::WallClock::Unpin();
}
BENCHMARK_CAPTURE(BM_DoubloonGeneratorLoad, year_1, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DoubloonGeneratorLoad, two_hours_ago, false)->Unit(benchmark::kMicrosecond);

// ---- passage events ----------------------------------------------------------------------------

struct BareEngine {
    BareEngine() {
        platform::Log::SetQuiet(true);
        engine = std::make_unique<platform::Engine>(platform::EngineConfig{});
        platform::Time::SetTargetFrameRate(60);
        engine->RunFrames(1);
    }
    std::unique_ptr<platform::Engine> engine;
};

void AllocsPerIteration(benchmark::State& state, const bench::AllocStats& before,
                        std::int64_t iterations) {
    const auto after = bench::CurrentAllocStats();
    state.counters["allocs_per_iteration"] =
        iterations ? static_cast<double>(after.count - before.count) / iterations : 0.0;
}

void BM_EventSchedulerFrame(benchmark::State& state) {
    BareEngine bare;
    std::array<ContinentEventsController*, 3> schedulers{};
    for (std::size_t i = 0; i < schedulers.size(); ++i)
        schedulers[i] = platform::GameObject::Create("Continent_" + std::to_string(i + 1))
                            ->AddComponent<ContinentEventsController>();
    bare.engine->RunFrames(2);
    schedulers[0]->SetActive(true);
    for (int i = 0; i < 60; ++i)
        for (auto* s : schedulers) s->Update();
    const auto before = bench::CurrentAllocStats();
    std::int64_t n = 0;
    for (auto _ : state) {
        for (auto* s : schedulers) s->Update();
        ++n;
    }
    AllocsPerIteration(state, before, n);
    benchmark::DoNotOptimize(schedulers[0]->RemainTime());
}
BENCHMARK(BM_EventSchedulerFrame)->Unit(benchmark::kNanosecond);

void BM_ClickEventTap(benchmark::State& state) {
    BareEngine bare;
    std::string error;
    const platform::Template* pearl = EventPrefabs::Template("prefabs/events/pearl", &error);
    if (pearl == nullptr) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto* click = platform::Instantiate(*pearl)->GetComponent<PassageEventObjectClick>();
    GameEventClick event(PassageEventType::Click, 1 << 30, 1e12, 1e9f);
    click->Initialize(event);
    bare.engine->RunFrames(2);
    // Warm-up: the label pool fills and the tap animation has played once.
    for (int i = 0; i < 64; ++i) {
        click->Tap();
        bare.engine->RunFrame();
    }
    const auto before = bench::CurrentAllocStats();
    std::int64_t n = 0;
    for (auto _ : state) {
        click->Tap();
        ++n;
    }
    AllocsPerIteration(state, before, n);
    state.counters["labels_pooled"] = static_cast<double>(
        PoolManager::Instance() != nullptr ? PoolManager::Instance()->pools.size() : 0);
}
BENCHMARK(BM_ClickEventTap)->Unit(benchmark::kNanosecond);

void BM_CloudRoamFrame(benchmark::State& state) {
    BareEngine bare;
    auto* cloud =
        platform::GameObject::Create("CloudEvent")->AddComponent<PassageEventObjectCloud>();
    cloud->SetView(9.5f, 9.0f / 16.0f);
    GameEventCloud event(3, 1e9f, 100.0);
    cloud->Initialize(event);
    while (cloud->CurrentState() != PassageEventObjectCloud::State::Roaming)
        cloud->Step(1.0f / 60.0f);
    for (int i = 0; i < 600; ++i) cloud->Step(1.0f / 60.0f);
    const auto before = bench::CurrentAllocStats();
    std::int64_t n = 0;
    for (auto _ : state) {
        cloud->Step(1.0f / 60.0f);
        ++n;
    }
    AllocsPerIteration(state, before, n);
    benchmark::DoNotOptimize(cloud->PlanePosition());
}
BENCHMARK(BM_CloudRoamFrame)->Unit(benchmark::kNanosecond);

} // namespace

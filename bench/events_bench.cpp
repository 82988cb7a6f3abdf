// Passage events and doubloon chests.
#include "AllocCounter.h"

#include "core/saves/Serializer.h"
#include "events/DoubloonsGenerator.h"
#include "events/DoubloonsGeneratorTraits.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"

#include <benchmark/benchmark.h>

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

} // namespace

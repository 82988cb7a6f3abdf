// Engine frame costs: an empty headless frame, a frame with 1,000 Update components and 1,000
// routines waiting NextFrame, and an Event raise to 8 listeners. Each reports heap allocations
// per iteration ("allocs"), which must stay 0 in a steady frame.
#include "AllocCounter.h"

#include "platform/component.h"
#include "platform/engine.h"
#include "platform/event.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/time.h"

#include <benchmark/benchmark.h>

namespace {

// Prices engine frames and event raises by time and by heap allocation. Each benchmark builds its
// scene or listeners first, takes an allocation snapshot, and only then enters the timed loop, so
// set-up is charged to neither figure. The two frame benchmarks also run ten frames before the
// snapshot. ReportAllocs closes the measurement and must come straight after the loop, because
// later work that allocates would be counted too.
struct Ticker : platform::Component {
    void Update() override { ++ticks; }
    std::uint64_t ticks = 0;
};

platform::Routine EveryFrame(std::uint64_t* counter) {
    while (true) {
        co_await platform::NextFrame();
        ++*counter;
    }
}

// Reads the second snapshot before touching the counters, since adding a counter can itself
// allocate. kAvgIterations divides by the loop count: 2,000 allocations over 1,000 iterations show
// as 2.
void ReportAllocs(benchmark::State& state, bench::AllocStats before) {
    const bench::AllocStats after = bench::CurrentAllocStats();
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(after.count - before.count),
                                                  benchmark::Counter::kAvgIterations);
}

void BM_EmptySceneFrame(benchmark::State& state) {
    platform::Log::SetQuiet(true);
    platform::Engine engine;
    platform::Time::SetTargetFrameRate(60);
    platform::GameObject::Create("root");
    engine.RunFrames(10); // warm up: queues reach their steady size
    const bench::AllocStats before = bench::CurrentAllocStats();
    for (auto _ : state) engine.RunFrame();
    ReportAllocs(state, before);
}
BENCHMARK(BM_EmptySceneFrame);

void BM_ThousandUpdatesAndRoutines(benchmark::State& state) {
    platform::Log::SetQuiet(true);
    platform::Engine engine;
    platform::Time::SetTargetFrameRate(60);
    // All the routines add to this one total, so a frame that resumes each of them once raises it
    // by 1,000.
    std::uint64_t resumed = 0;
    for (int i = 0; i < 1000; ++i) {
        platform::GameObject* o = platform::GameObject::Create("ticker");
        auto* ticker = o->AddComponent<Ticker>();
        ticker->StartRoutine(EveryFrame(&resumed));
    }
    engine.RunFrames(10);
    const bench::AllocStats before = bench::CurrentAllocStats();
    for (auto _ : state) engine.RunFrame();
    ReportAllocs(state, before);
    benchmark::DoNotOptimize(resumed);
}
BENCHMARK(BM_ThousandUpdatesAndRoutines)->Unit(benchmark::kMicrosecond);

struct Listener {
    int sum = 0;
    void OnValue(const int& v) { sum += v; }
};

void BM_EventRaiseToEightListeners(benchmark::State& state) {
    // Static, so it outlives one call; the library may call this function several times while it
    // settles on an iteration count.
    static platform::Event<int> event;
    Listener listeners[8];
    for (auto& l : listeners) event.Add(&l, &Listener::OnValue);
    const bench::AllocStats before = bench::CurrentAllocStats();
    int v = 0;
    for (auto _ : state) event.Raise(++v);
    ReportAllocs(state, before);
    benchmark::DoNotOptimize(listeners[0].sum);
    // The listeners live on this call's stack while the event does not, so they must be removed
    // before returning. Otherwise a second call would raise to 16 entries, eight of them dead.
    for (auto& l : listeners) event.Remove(&l, &Listener::OnValue);
}
BENCHMARK(BM_EventRaiseToEightListeners);

} // namespace

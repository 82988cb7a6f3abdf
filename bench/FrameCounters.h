// The counters the per-frame benchmarks share: allocations per frame and microseconds per
// frame, taken around the timed loop.
#pragma once

#include "AllocCounter.h"

#include <benchmark/benchmark.h>

namespace bench {

inline void SetFrameCounters(benchmark::State& state, const AllocStats& before,
                             const AllocStats& after) {
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(after.count - before.count), benchmark::Counter::kAvgIterations);
    state.counters["us_per_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 1e-6,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

} // namespace bench

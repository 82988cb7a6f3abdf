// Per-iteration latency counters shared by the benchmarks that time one call per iteration:
// the mean and the 99th percentile of the recorded microseconds.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace bench {

// Sorts `micros` (the first `count` entries are the samples) and writes "mean_us" and "p99_us".
inline void ReportLatency(benchmark::State& state, std::vector<double>& micros, std::size_t count) {
    micros.resize(count);
    std::sort(micros.begin(), micros.end());
    double sum = 0.0;
    for (double m : micros) sum += m;
    state.counters["mean_us"] = micros.empty() ? 0.0 : sum / static_cast<double>(micros.size());
    state.counters["p99_us"] =
        micros.empty() ? 0.0 : micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
}

} // namespace bench

// Cost of persisting the preference store: a flush of 40 entries (serialise, write the temp
// file, fsync, rename, fsync the folder), which every effective wrapper change pays at once.
// Run it on the disk the game's data folder lives on; TMPDIR picks the folder.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "AllocCounter.h"
#include "platform/log.h"
#include "platform/prefs.h"

namespace {

std::string BenchFolder() {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("quavelo_prefs_bench." + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    return folder.string();
}

// A store shaped like the game's: mostly ints, a few strings and floats.
void Fill(platform::PrefsStore& store) {
    for (int i = 0; i < 30; ++i) store.SetInt("IntSettingKey" + std::to_string(i), i * 7);
    for (int i = 0; i < 5; ++i)
        (void)store.SetFloat("FloatKey" + std::to_string(i), 1.0f / (i + 3));
    for (int i = 0; i < 5; ++i)
        (void)store.SetString("StringKey" + std::to_string(i), "2024-05-01T12:00:00.0000000+00:00");
}

void BM_PrefsStoreFlush40Entries(benchmark::State& state) {
    platform::Log::SetQuiet(true);
    const std::string folder = BenchFolder();
    platform::PrefsStore store(folder + "/prefs.json");
    Fill(store);
    if (store.Count() != 40) state.SkipWithError("expected 40 entries");
    std::int32_t counter = 0;
    std::uint64_t failures = 0;
    const auto before = bench::CurrentAllocStats();
    for (auto _ : state) {
        store.SetInt("IntSettingKey0", ++counter);
        if (!store.Flush().ok()) ++failures;
    }
    const auto after = bench::CurrentAllocStats();
    state.counters["allocs/flush"] = benchmark::Counter(
        static_cast<double>(after.count - before.count), benchmark::Counter::kAvgIterations);
    state.counters["bytes"] = static_cast<double>(store.Serialize().size());
    if (failures > 0) state.SkipWithError("a flush failed");
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PrefsStoreFlush40Entries)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same without the disk: what serialising alone costs.
void BM_PrefsStoreSerialize40Entries(benchmark::State& state) {
    platform::Log::SetQuiet(true);
    const std::string folder = BenchFolder();
    platform::PrefsStore store(folder + "/prefs.json");
    Fill(store);
    for (auto _ : state) benchmark::DoNotOptimize(store.Serialize());
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PrefsStoreSerialize40Entries)->Unit(benchmark::kMicrosecond);

} // namespace

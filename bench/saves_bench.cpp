// Cost of a full continent save: encoding and decoding the record in memory (with the bytes and
// allocations a decode takes) and the whole crash-safe Save with its fsyncs on the data disk.
#include "AllocCounter.h"
#include "app/SaveSchema.h"
#include "core/saves/Serializer.h"
#include "platform/app.h"
#include "platform/log.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>

namespace {

// Times a continent save in three ways: encoding to bytes, decoding from bytes, and a full save to
// disk. All three start from this loader, which parses a JSON fixture under QUAVELO_BENCH_DIR, so
// they measure the same record. Loading stays outside the timed loops and the allocation
// snapshots. The encode and decode runs divide the difference between two snapshots by their own
// iteration count.
std::shared_ptr<Continent> FullContinent() {
    std::ifstream in(std::string(QUAVELO_BENCH_DIR) + "/fixtures/continent_full.json");
    return Saves::RootCodec<Continent>::FromJson(Saves::Json::parse(in));
}

void BM_SaveEncodeContinent(benchmark::State& state) {
    auto c = FullContinent();
    std::size_t size = 0;
    auto before = bench::CurrentAllocStats();
    std::int64_t n = 0;
    for (auto _ : state) {
        std::string bytes = Saves::RootCodec<Continent>::Encode(*c);
        // The string is built and freed in each pass, so its buffer counts as an allocation every
        // time instead of being reused.
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
        ++n;
    }
    auto after = bench::CurrentAllocStats();
    // The returned buffer is one; the rest would be the encoder's own tables.
    state.counters["allocs_per_encode"] =
        static_cast<double>(after.count - before.count) / static_cast<double>(n);
    state.counters["bytes_allocated_per_encode"] =
        static_cast<double>(after.bytes - before.bytes) / static_cast<double>(n);
    state.counters["file_bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_SaveEncodeContinent);

void BM_SaveDecodeContinent(benchmark::State& state) {
    // The input is encoded here from the fixture, so the bytes follow the codec's current format.
    const std::string bytes = Saves::RootCodec<Continent>::Encode(*FullContinent());
    (void)Saves::SchemaAllowList();
    // The allow list has been called for already, which keeps any cost of its first use out of the
    // counted span.
    auto before = bench::CurrentAllocStats();
    std::int64_t n = 0;
    for (auto _ : state) {
        auto c = Saves::RootCodec<Continent>::Decode(bytes);
        benchmark::DoNotOptimize(c.get());
        ++n;
    }
    auto after = bench::CurrentAllocStats();
    state.counters["bytes_allocated_per_decode"] =
        static_cast<double>(after.bytes - before.bytes) / static_cast<double>(n);
    state.counters["allocs_per_decode"] =
        static_cast<double>(after.count - before.count) / static_cast<double>(n);
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_SaveDecodeContinent);

void BM_SaveFileContinent(benchmark::State& state) {
    platform::Log::SetQuiet(true);
    const char* data = std::getenv("QUAVELO_BENCH_DATA_DIR");
    // An unset or empty variable falls back to the temp folder. Where that folder lives in memory,
    // fsync costs next to nothing, so point the variable at a real disk.
    std::string folder =
        data && *data ? data
                      : (std::filesystem::temp_directory_path() / "quavelo_saves_bench").string();
    std::filesystem::create_directories(folder);
    platform::Application::SetPersistentDataPath(folder);
    auto c = FullContinent();
    // The name stays the same, so from the second pass on a save with that name already exists.
    for (auto _ : state) Quavelo::Save::Serializer::Save("Continent_bench", *c);
    Quavelo::Save::Serializer::Delete("Continent_bench");
}
BENCHMARK(BM_SaveFileContinent)->Unit(benchmark::kMicrosecond);

} // namespace

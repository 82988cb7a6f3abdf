// Money text throughput (values across every suffix row, allocations counted) and one pass
// over every priced level of the authored economy.
#include "AllocCounter.h"

#include "core/DoubleConverter.h"
#include "economy/ContentLoader.h"
#include "platform/log.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

// What labels show: values spread evenly over every suffix row (log-uniform inside each row,
// 0.01 up to 1e91), with a few small negatives as money deltas.
std::vector<double> SpreadValues() {
    const double lowers[] = {0.01, 1e3,  1e6,  1e9,  1e12, 1e15, 1e18, 1e21, 1e24, 1e27, 1e30,
                             1e33, 1e36, 1e39, 1e42, 1e45, 1e48, 1e51, 1e54, 1e57, 1e61, 1e64,
                             1e67, 1e70, 1e73, 1e76, 1e79, 1e82, 1e85, 1e88, 1e91};
    std::mt19937_64 random(2024);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<double> values;
    for (std::size_t row = 0; row + 1 < std::size(lowers); ++row) {
        const double lo = std::log10(lowers[row]), hi = std::log10(lowers[row + 1]);
        for (int i = 0; i < 64; ++i)
            values.push_back(std::pow(10.0, lo + (hi - lo) * unit(random)));
    }
    for (int i = 0; i < 64; ++i) values.push_back(-1000.0 * unit(random));
    std::shuffle(values.begin(), values.end(), random);
    return values;
}

// The old spread: every sixth decade negative, which the no-suffix rule prints with up to 90
// digits through the digit path.
std::vector<double> LongNegativeValues() {
    std::vector<double> values;
    for (int e = -3; e < 91; ++e)
        for (double m : {1.0, 1.15, 2.675, 4.2, 7.77, 9.99})
            values.push_back(m * std::pow(10.0, e) * ((e % 7 == 0) ? -1.0 : 1.0));
    return values;
}

// The harness stays light next to a call of a few tens of nanoseconds: the index wraps without
// a division and the allocation counter is read once per iteration (the string is destroyed
// before the next reading, and nothing else in the loop allocates).
void FormatDoubleOver(benchmark::State& state, const std::vector<double>& values) {
    std::size_t i = 0, chars = 0, shortResults = 0, allocsOnShort = 0;
    auto before = bench::CurrentAllocStats().count;
    for (auto _ : state) {
        const double v = values[i];
        if (++i == values.size()) i = 0;
        std::size_t size = 0;
        {
            std::string text = DoubleConverter::FormatDouble(v, 100);
            size = text.size();
            benchmark::DoNotOptimize(text);
        }
        const auto after = bench::CurrentAllocStats().count;
        if (size <= 15) {
            ++shortResults;
            allocsOnShort += after - before;
        }
        before = after;
        chars += size;
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
    state.counters["allocs_per_short_result"] =
        shortResults ? static_cast<double>(allocsOnShort) / static_cast<double>(shortResults) : 0;
    benchmark::DoNotOptimize(chars);
}
void BM_FormatDouble(benchmark::State& state) {
    FormatDoubleOver(state, SpreadValues());
}
BENCHMARK(BM_FormatDouble);

void BM_FormatDoubleLongNegatives(benchmark::State& state) {
    FormatDoubleOver(state, LongNegativeValues());
}
BENCHMARK(BM_FormatDoubleLongNegatives);

void BM_FormatDoubleTo(benchmark::State& state) {
    const auto values = SpreadValues();
    char out[DoubleConverter::MAX_TEXT];
    std::size_t i = 0;
    auto before = bench::CurrentAllocStats().count;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            DoubleConverter::FormatDoubleTo(out, sizeof out, values[i], 100, false));
        if (++i == values.size()) i = 0;
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
    state.counters["allocs"] = static_cast<double>(bench::CurrentAllocStats().count - before);
}
BENCHMARK(BM_FormatDoubleTo);

void BM_AllUpgradeLevels(benchmark::State& state) {
    platform::Log::SetQuiet(true);
    auto loaded = ContentLoader::Load(QUAVELO_BENCH_DIR "/../content");
    if (!loaded.Set) {
        state.SkipWithError("content did not load");
        return;
    }
    const auto& set = *loaded.Set;
    for (auto _ : state) {
        double sum = 0;
        for (const auto* p : set.Passages) {
            for (const auto& line : p->PassageFerriesUpgradesSettings().FerriesUpgradesSettings())
                for (int l = 1; l <= line._maxLevel; ++l)
                    sum += line.GetUpgradePrice(l) + line.GetUpgradeValueByLevel(l);
            for (const auto& slot : p->PassageTransportInfos())
                for (int l = 0; l <= slot.TransportUpgradeInfo.MaxLevel(); ++l)
                    sum += slot.TransportUpgradeInfo.GeneralUpgradePriceSettings().GetUpgradePrice(
                        l + 1);
            for (const auto& crew : p->CrewMemberSettings())
                for (int l = 0; l <= crew->MaxUpgradeLevel(); ++l) sum += crew->GetUpgradePrice(l);
            for (const auto& house : p->PassageHouseSettings())
                if (auto* lh = dynamic_cast<const PassageHouseLighthouseSettings*>(house.get()))
                    for (int l = 1; l <= lh->UpgradebleInfo().MaxLevel(); ++l)
                        sum +=
                            lh->UpgradebleInfo().GeneralUpgradePriceSettings().GetUpgradePrice(l);
        }
        for (const auto& c : set.Global->ContinentsSettings()) {
            const auto& levels = c->ContinentLevelSettings();
            for (int l = 2; l <= ContinentLevelSettings::MAX_LEVEL; ++l)
                sum += levels.GetContinentLevelInfoForLevel(l)._expToAchieve +
                       levels.CalculateRewardForLevel(l);
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_AllUpgradeLevels);

} // namespace

// Money text throughput (values across every suffix row, allocations counted) and one pass
// over every priced level of the authored economy.
#include "AllocCounter.h"

#include "core/DoubleConverter.h"
#include "economy/ContentLoader.h"
#include "platform/log.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <string>
#include <vector>

namespace {

std::vector<double> SpreadValues() {
    std::vector<double> values;
    for (int e = -3; e < 91; ++e)
        for (double m : {1.0, 1.15, 2.675, 4.2, 7.77, 9.99})
            values.push_back(m * std::pow(10.0, e) * ((e % 7 == 0) ? -1.0 : 1.0));
    return values;
}

void BM_FormatDouble(benchmark::State& state) {
    const auto values = SpreadValues();
    std::size_t i = 0, chars = 0, shortResults = 0, allocsOnShort = 0;
    for (auto _ : state) {
        double v = values[i++ % values.size()];
        auto before = bench::CurrentAllocStats().count;
        std::string text = DoubleConverter::FormatDouble(v, 100);
        auto allocs = bench::CurrentAllocStats().count - before;
        if (text.size() <= 15) {
            ++shortResults;
            allocsOnShort += allocs;
        }
        chars += text.size();
        benchmark::DoNotOptimize(text);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
    state.counters["allocs_per_short_result"] =
        shortResults ? static_cast<double>(allocsOnShort) / static_cast<double>(shortResults) : 0;
    benchmark::DoNotOptimize(chars);
}
BENCHMARK(BM_FormatDouble);

void BM_FormatDoubleTo(benchmark::State& state) {
    const auto values = SpreadValues();
    char out[DoubleConverter::MAX_TEXT];
    std::size_t i = 0;
    auto before = bench::CurrentAllocStats().count;
    for (auto _ : state) {
        benchmark::DoNotOptimize(DoubleConverter::FormatDoubleTo(
            out, sizeof out, values[i++ % values.size()], 100, false));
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

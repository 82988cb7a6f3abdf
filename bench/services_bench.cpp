// The services' costs: an idle advertising frame (manager, adapter and SDK stand-in with both
// ads ready and nothing queued; goal 0 allocations, at most 200 ns), a rewarded request to its
// grant, one analytics event written to a file, and the reminder series of a start.
#include "AllocCounter.h"

#include "platform/analytics.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/notifications.h"
#include "platform/object.h"
#include "services/AdvertisingManager.h"
#include "services/ApplovinAdapter.h"
#include "services/GameAnalyticsEvents.h"
#include "services/NotificationsController.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {
using QuaveloAdvertising::AdvertisingManager;

struct AdsWorld {
    std::unique_ptr<platform::Engine> engine;
    AdvertisingManager* ads = nullptr;
    AdsWorld() {
        platform::Log::SetQuiet(true);
        // The engine comes before the game object that carries the manager, and the outcome is set
        // before the manager exists, so no request can run under another outcome.
        engine = std::make_unique<platform::Engine>(platform::EngineConfig{});
        AdvertisingManager::SetOutcome(QuaveloAdvertising::VideoOutcome::Grant);
        ads = platform::GameObject::Create("Ads")->AddComponent<AdvertisingManager>();
        ads->Initialize();
        engine->RunFrames(10);
    }
};

void BM_AdsIdleFrame(benchmark::State& state) {
    AdsWorld world;
    auto* adapter = world.ads->Adapter();
    // After SkipWithError the loop below runs no iterations, so a world without a ready ad gives
    // an error instead of a flattering time.
    if (!world.ads->IsRewardedVideoAvailable()) state.SkipWithError("no rewarded ad ready");
    const bench::AllocStats before = bench::CurrentAllocStats();
    for (auto _ : state) {
        // The two updates are called directly rather than through an engine frame, so the figure
        // holds the advertising code and nothing else in the scene.
        world.ads->Update();
        adapter->Update();
    }
    const bench::AllocStats after = bench::CurrentAllocStats();
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(after.count - before.count), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AdsIdleFrame);

void BM_RewardedRequestToGrant(benchmark::State& state) {
    AdsWorld world;
    int granted = 0;
    const bench::AllocStats before = bench::CurrentAllocStats();
    for (auto _ : state) {
        // The callback writes to a local by reference, so the grant has to arrive while this
        // function is still running. Four frames are allowed for it before the next request.
        world.ads->ShowRewardedVideo([&granted] { ++granted; }, "soft_box");
        world.engine->RunFrames(4);
    }
    const bench::AllocStats after = bench::CurrentAllocStats();
    // The match must be exact: 1000 iterations need 1000 grants, so both a lost grant and a double
    // one are reported.
    if (granted != static_cast<int>(state.iterations()))
        state.SkipWithError("a request was not paid");
    state.counters["allocs/request"] = benchmark::Counter(
        static_cast<double>(after.count - before.count), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RewardedRequestToGrant);

void BM_AnalyticsSendEvent(benchmark::State& state) {
    platform::Log::SetQuiet(true);
    platform::Engine engine{platform::EngineConfig{}};
    const std::string dir =
        (std::filesystem::temp_directory_path() / ("services_bench_" + std::to_string(::getpid())))
            .string();
    std::filesystem::create_directories(dir);
    auto& standIn = platform::AnalyticsStandIn::Instance();
    standIn.SetFile(dir + "/analytics.jsonl");
    standIn.Initialize("bench");
    // Built once, outside the counted span, so the allocations for these strings are not charged
    // to the event.
    const platform::AnalyticsParameters params{{"level", std::int64_t{2}},
                                               {"continent_id", std::string("continent_1")}};
    const bench::AllocStats before = bench::CurrentAllocStats();
    for (auto _ : state) QuaveloAnalytics::GameAnalyticsEvents::SendEvent("LevelUP", &params);
    const bench::AllocStats after = bench::CurrentAllocStats();
    state.counters["allocs/event"] = benchmark::Counter(
        static_cast<double>(after.count - before.count), benchmark::Counter::kAvgIterations);
    standIn.Reset();
    standIn.SetFile("");
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_AnalyticsSendEvent);

// Gives two hours from the start instant up to, but not including, the end instant, and one hour
// otherwise. 10:00 UTC on 25 March 2024 is 11:00 local, while the same hour on 1 April is 12:00.
// The limits are fixed instants, so dates in other years get one hour.
platform::TimeSpan BerlinLike(platform::DateTime utc) {
    static const platform::DateTime start =
        *platform::DateTime::ParseIso8601("2024-03-31T01:00:00Z");
    static const platform::DateTime end = *platform::DateTime::ParseIso8601("2024-10-27T01:00:00Z");
    return platform::TimeSpan{(utc >= start && utc < end ? 2 : 1) *
                              platform::TimeSpan::TICKS_PER_HOUR};
}

void BM_ScheduleReminders(benchmark::State& state) {
    platform::Log::SetQuiet(true);
    platform::Engine engine{platform::EngineConfig{}};
    platform::ManualClock::SetZoneRule(&BerlinLike);
    DefaultTemplate::NotificationsSettings settings;
    for (int i = 0; i < 7; ++i)
        settings._notifications.push_back({"title " + std::to_string(i), "text"});
    settings._repeatListTimes = 2;
    auto* controller =
        platform::GameObject::Create("N")->AddComponent<DefaultTemplate::NotificationsController>();
    controller->Configure(settings, 1);
    // Six days before the offset changes, so a series that reaches further than that has reminders
    // on both sides of the change.
    const platform::DateTime now = *platform::DateTime::ParseIso8601("2024-03-25T10:00:00Z");
    for (auto _ : state) controller->Schedule(now);
    // Seven notifications repeated twice make 14. The count is taken after all iterations, so it
    // also shows that scheduling again replaces the series: two passes that added up would leave
    // 28.
    if (platform::NotificationsStandIn::Instance().Scheduled().size() != 14)
        state.SkipWithError("expected 14 reminders");
    // The rule is global to the clock, and benchmarks that run later must not inherit it.
    platform::ManualClock::SetZoneRule(nullptr);
}
BENCHMARK(BM_ScheduleReminders);

} // namespace

// Defines main, so a program that links this file must not take a second one from another file or
// from the benchmark_main library.
BENCHMARK_MAIN();

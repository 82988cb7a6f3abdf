// The adapter over the SDK stand-in: every request ends exactly once whatever the outcome, the
// interstitial pause and its remote values, and load retries that never multiply offline.
#include "platform/ads.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/time.h"
#include "services/AdvertisingManager.h"
#include "services/ApplovinAdapter.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using Modules::ApplovinSDK::ApplovinAdapter;
using Modules::ApplovinSDK::ApplovinSettings;
using QuaveloAdvertising::AdvertisingManager;
using QuaveloAdvertising::VideoOutcome;

namespace {
struct AdsWorld : ::testing::Test {
    void SetUp() override {
        platform::Log::SetQuiet(true);
        engine = std::make_unique<platform::Engine>(platform::EngineConfig{});
        AdvertisingManager::SetOutcome(VideoOutcome::Grant);
    }
    void TearDown() override {
        // The pacing test leaves its handlers registered; they capture a counter local to one row
        // and must not be called once it is gone.
        AdvertisingManager::OnInterstitialComplete.RemoveAll(this);
        AdvertisingManager::SetOutcome(std::nullopt);
        engine.reset();
    }
    // A manager whose adapter has these settings, initialised the way the game does.
    AdvertisingManager* Make(ApplovinSettings settings = {}) {
        // The explicit Initialize below is then the only start, and it comes after
        // ConfigureAdapter so the adapter starts with these settings.
        settings._autoInitialize = false;
        ads = platform::GameObject::Create("Ads")->AddComponent<AdvertisingManager>();
        ads->ConfigureAdapter(settings);
        ads->Initialize();
        engine->RunFrames(2);
        return ads;
    }
    void Seconds(double s) { engine->RunFrames(static_cast<int>(s * 60.0 + 0.5)); }

    std::unique_ptr<platform::Engine> engine;
    AdvertisingManager* ads = nullptr;
};

struct ApplovinAdapterTest : AdsWorld {};
struct InterstitialPacing : AdsWorld {};
struct AdLoadRetry : AdsWorld {};
} // namespace

TEST_F(ApplovinAdapterTest, EveryOutcomeEndsItsRequestOnceAndTheNextRequestStartsClean) {
    struct Row {
        VideoOutcome outcome;
        int rewards;
        int failures;
    };
    // A video closed early pays nothing and counts as a failure, just like one that could not be
    // shown.
    const Row rows[] = {{VideoOutcome::Closed, 0, 1},
                        {VideoOutcome::Fail, 0, 1},
                        {VideoOutcome::Unavailable, 0, 1},
                        {VideoOutcome::Grant, 1, 0}};
    // One manager serves all four rows, so state left behind by one outcome would spoil the next.
    Make();
    int completes = 0;
    AdvertisingManager::OnRewardedComplete.Add(this, "n", [&](const std::string&) { ++completes; });
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.outcome));
        AdvertisingManager::SetOutcome(row.outcome);
        engine->RunFrame();
        int rewards = 0;
        int failures = 0;
        // Reset per row, because the follow-up request of the row before raised it too.
        completes = 0;
        ads->ShowRewardedVideo([&] { ++rewards; }, "free_upgrade", [&] { ++failures; });
        engine->RunFrames(10);
        EXPECT_EQ(rewards, row.rewards);
        EXPECT_EQ(failures, row.failures);
        EXPECT_EQ(completes, row.rewards);
        EXPECT_FALSE(ads->IsShowingVideo()) << "a screen waiting on the video is released";

        // A normal request afterwards is paid once, by its own entries only.
        AdvertisingManager::SetOutcome(VideoOutcome::Grant);
        Seconds(3.0); // an expired ad (Unavailable) is loaded again by the first retry
        int next = 0;
        int nextFailed = 0;
        ads->ShowRewardedVideo([&] { ++next; }, "soft_box", [&] { ++nextFailed; });
        engine->RunFrames(10);
        EXPECT_EQ(next, 1);
        EXPECT_EQ(nextFailed, 0);
        EXPECT_EQ(rewards, row.rewards) << "the earlier request is never paid again";
    }
    // TearDown clears only the interstitial handlers, and this one captures a local.
    AdvertisingManager::OnRewardedComplete.Remove(this, "n");
}

TEST_F(ApplovinAdapterTest, InitRunsOnceAndTheKeyIsNeverLogged) {
    ApplovinSettings settings;
    settings.MaxSdkKey = "SECRET-KEY-1234567890";
    settings.RewardedAdUnitIdAndroid = "rewarded-unit";
    platform::LogCapture log;
    Make(settings);
    ads->Initialize();
    // With the call in Make this is the third attempt: one reaches the SDK, and two are logged as
    // ignored.
    ads->Adapter()->Init();
    EXPECT_EQ(log.Count("ads-sdk: initialize"), 1u);
    EXPECT_TRUE(log.Contains("key of 21 characters"));
    EXPECT_EQ(log.Count("called twice; ignored"), 2u);
    // Looks for the key's first part alone, so a shortened key in a log line fails too.
    for (const std::string& line : log.Lines())
        EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
    EXPECT_TRUE(log.Contains("load rewarded rewarded-unit"))
        << "the Android ids are the active ones";
}

TEST_F(ApplovinAdapterTest, CallbacksOfOneAnswerAreDispatchedOnePerFrameInOrder) {
    Make();
    std::vector<std::string> order;
    ads->Adapter()->OnRewardedAdOpened.Add(this, "o", [&] { order.push_back("opened"); });
    ads->Adapter()->RewardedVideoAdReward.Add(this, "r", [&] { order.push_back("reward"); });
    ads->Adapter()->OnRewardedAdClosed.Add(this, "c", [&] { order.push_back("closed"); });
    ads->ShowRewardedVideo([] {}, "soft_box");
    engine->RunFrame();
    // Comparing the whole list after each frame catches both a wrong order and two callbacks in
    // one frame.
    EXPECT_EQ(order, (std::vector<std::string>{"opened"}));
    engine->RunFrame();
    EXPECT_EQ(order, (std::vector<std::string>{"opened", "reward"}));
    engine->RunFrame();
    EXPECT_EQ(order, (std::vector<std::string>{"opened", "reward", "closed"}));
}

TEST_F(ApplovinAdapterTest, AdShowingStateCoversVideosAndInterstitials) {
    Make();
    std::vector<bool> changes;
    AdvertisingManager::OnAdShowingChanged.Add(this, "s",
                                               [&](const bool& on) { changes.push_back(on); });
    ads->ShowInterstitial("test");
    // No frame has run yet: the state must change inside the call itself.
    EXPECT_TRUE(ads->IsShowingAd());
    engine->RunFrames(5);
    EXPECT_FALSE(ads->IsShowingAd());
    ads->ShowRewardedVideo([] {}, "soft_box");
    engine->RunFrames(5);
    AdvertisingManager::OnAdShowingChanged.Remove(this, "s");
    // One pair per ad; a repeated true or false would lengthen the list.
    EXPECT_EQ(changes, (std::vector<bool>{true, false, true, false}));
}

TEST_F(InterstitialPacing, PauseFollowsTheTimerAndRewardedVideos) {
    struct Row {
        const char* name;
        int timer;
        bool rewardedBetween;
        double secondAt; // seconds after the first close
        int shown;
    };
    const Row rows[] = {{"within the pause", 60, false, 30.0, 1},
                        {"after the pause", 60, false, 61.0, 2},
                        {"no pause", 0, false, 0.1, 2},
                        {"a granted video restarts the pause", 20, true, 21.0, 1}};
    bool first = true;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Rows need a fresh engine and manager, or the pause begun in one would carry into the
        // next; gtest itself sets up only once per test.
        if (!first) {
            TearDown();
            SetUp();
        }
        first = false;
        ApplovinSettings settings;
        settings._interstitialTimer = row.timer;
        Make(settings);
        int shown = 0;
        AdvertisingManager::OnInterstitialComplete.Add(this, "n",
                                                       [&](const std::string&) { ++shown; });
        ads->ShowInterstitial("lvl_up_popup");
        engine->RunFrames(5);
        ASSERT_EQ(shown, 1);
        if (row.rewardedBetween) {
            // For the video row this is 16 s, so the second request comes 21 s after the
            // interstitial but 5 s after the video: past the 20 s pause counted from the one,
            // within it counted from the other.
            Seconds(row.secondAt - 5.0);
            ads->ShowRewardedVideo([] {}, "soft_box");
            Seconds(5.0);
        } else {
            Seconds(row.secondAt);
        }
        ads->ShowInterstitial("lvl_up_popup");
        engine->RunFrames(5);
        EXPECT_EQ(shown, row.shown);
    }
}

TEST_F(InterstitialPacing, AnInterstitialWhileAVideoPlaysIsRefused) {
    Make();
    ads->ShowRewardedVideo([] {}, "soft_box");
    platform::LogCapture log;
    // Requested in the same frame as the video, so the refusal must not depend on the opened
    // callback.
    ads->ShowInterstitial("lvl_up_popup");
    EXPECT_TRUE(log.Contains("Interstitial refused (lvl_up_popup): an ad is on screen"));
    EXPECT_FALSE(ads->IsShowingInterstitial());
}

TEST_F(AdLoadRetry, OfflineTapsNeverAddRetryChains) {
    AdvertisingManager::SetOutcome(VideoOutcome::Unavailable);
    Make();
    platform::AdsStandIn& sdk = platform::AdsStandIn::Instance();
    std::vector<double> loads; // unscaled time of every interstitial load after the first
    int seen = sdk.LoadCount(platform::AdKind::Interstitial);
    ASSERT_EQ(seen, 1) << "one load at Init";
    const double firstFailure = platform::Time::unscaledTimeAsDouble();
    for (int frame = 0; frame < 200 * 60; ++frame) {
        // 20 requests over the first 3 minutes.
        if (frame % (9 * 60) == 0 && frame < 180 * 60) ads->ShowInterstitial("lvl_up_popup");
        engine->RunFrame();
        const int now = sdk.LoadCount(platform::AdKind::Interstitial);
        if (now != seen) {
            // Two retry chains would show up as extra loads, here or in the total below.
            ASSERT_EQ(now, seen + 1) << "one load at a time";
            loads.push_back(platform::Time::unscaledTimeAsDouble());
            seen = now;
        }
    }
    // Seconds from a failure to the next load, doubling up to 64. They add up to 190, inside the
    // 200 s of the loop, and the next load would come only after another 64.
    const double expected[] = {2, 4, 8, 16, 32, 64, 64};
    ASSERT_EQ(loads.size(), std::size(expected));
    double failedAt = firstFailure;
    for (std::size_t i = 0; i < loads.size(); ++i) {
        EXPECT_NEAR(loads[i] - failedAt, expected[i], 0.05) << "load " << i;
        failedAt = loads[i] + 1.0 / 60.0; // each load fails on the next frame
    }
}

TEST_F(AdLoadRetry, ASuccessResetsTheAttempts) {
    AdvertisingManager::SetOutcome(VideoOutcome::Unavailable);
    Make();
    Seconds(7.0); // failures at 0, 2 and 6 s
    EXPECT_EQ(ads->Adapter()->RetryAttempt(platform::AdKind::Rewarded), 3);
    AdvertisingManager::SetOutcome(VideoOutcome::Grant);
    // The third failure at 6 s set the next load 8 s later, at 14 s; running on to 16 s takes in
    // that load and its success.
    Seconds(9.0);
    EXPECT_EQ(ads->Adapter()->RetryAttempt(platform::AdKind::Rewarded), 0);
    EXPECT_TRUE(ads->IsRewardedVideoAvailable());
}

// The rewarded-video stand-in: scripted outcomes answered on the next frame, one callback per
// frame, a new request replacing a pending one.
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "services/AdvertisingManager.h"

#include <gtest/gtest.h>

using QuaveloAdvertising::AdvertisingManager;
using QuaveloAdvertising::VideoOutcome;

namespace {
// The completion event and the scripted outcome are static, so they outlive each engine; TearDown
// undoes both by hand, while the raw ads pointer is only borrowed.
struct AdvertisingManagerTest : ::testing::Test {
    void SetUp() override {
        platform::Log::SetQuiet(true);
        engine = std::make_unique<platform::Engine>(platform::EngineConfig{});
        ads = platform::GameObject::Create("Ads")->AddComponent<AdvertisingManager>();
        // Keyed by this and "done" so TearDown can remove exactly this handler, whose captured
        // this would otherwise dangle in the static event.
        AdvertisingManager::OnRewardedComplete.Add(this, "done",
                                                   [this](const std::string&) { ++completes; });
        engine->RunFrame();
    }
    void TearDown() override {
        AdvertisingManager::OnRewardedComplete.Remove(this, "done");
        AdvertisingManager::SetOutcome(std::nullopt);
        engine.reset();
    }
    std::unique_ptr<platform::Engine> engine;
    AdvertisingManager* ads = nullptr;
    int completes = 0;
};
} // namespace

TEST_F(AdvertisingManagerTest, OutcomeDecidesWhetherTheCallbackRuns) {
    struct Case {
        VideoOutcome outcome;
        int rewards;
    };
    const Case cases[] = {
        {VideoOutcome::Grant, 1}, {VideoOutcome::Fail, 0}, {VideoOutcome::Unavailable, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.outcome));
        AdvertisingManager::SetOutcome(c.outcome);
        // The handler adds to the same counter for every case, so it restarts here; rewards is
        // fresh on each pass.
        completes = 0;
        int rewards = 0;
        ads->ShowRewardedVideo([&rewards] { ++rewards; }, "free_upgrade");
        EXPECT_EQ(rewards, 0) << "never inside the request";
        // A grant needs three frames, so after ten a zero count means the reward is never coming,
        // not that it is late.
        engine->RunFrames(10);
        EXPECT_EQ(rewards, c.rewards);
        EXPECT_EQ(completes, c.rewards);
        EXPECT_FALSE(ads->IsShowingVideo());
    }
}

TEST_F(AdvertisingManagerTest, GrantArrivesOnALaterFrameOneCallbackPerFrame) {
    int rewards = 0;
    ads->ShowRewardedVideo([&rewards] { ++rewards; }, "soft_box");
    // Next frame: queued opened, reward, closed; dispatched one per frame.
    engine->RunFrame();
    // The second frame delivers only the opened callback; the reward is next in the queue and runs
    // on the third.
    engine->RunFrame();
    EXPECT_EQ(rewards, 0);
    engine->RunFrame();
    EXPECT_EQ(rewards, 1);
    engine->RunFrames(5);
    EXPECT_EQ(rewards, 1) << "a callback runs once";
}

TEST_F(AdvertisingManagerTest, NewRequestReplacesThePendingOne) {
    int first = 0;
    int second = 0;
    ads->ShowRewardedVideo([&first] { ++first; }, "free_upgrade");
    // One frame more would deliver the first reward, so two is the latest point at which
    // replacement can still drop it.
    engine->RunFrames(2); // the first request is answered and half dispatched
    ads->ShowRewardedVideo([&second] { ++second; }, "continent_reset");
    engine->RunFrames(10);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

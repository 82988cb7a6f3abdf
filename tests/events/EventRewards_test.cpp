// What an event is worth and how long it lasts: click counts and life, the per-tap pay in single
// precision with its floor, the box rewards' floor of 10 and their coefficient grid, pass
// durations, and timer values on their 10-second grid.
#include "events/EventRandom.h"
#include "events/GameEvent.h"
#include "events/PassageEventSettings.h"
#include "events/objects/PassageEventObjectClick.h"
#include "platform/random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

namespace {

class EventRewards : public ::testing::Test {
protected:
    void SetUp() override { platform::Random::Seed(11); }
};

TEST_F(EventRewards, ClickCountsLeaveOutTheMaximumAndLiveHalfASecondEach) {
    PassageEventSettingsClick settings;
    settings._minClickCount = 10;
    settings._maxClickCount = 20;
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        auto event = settings.CreateEventForBase(100.0);
        auto* click = dynamic_cast<GameEventClick*>(event.get());
        ASSERT_NE(click, nullptr);
        EXPECT_EQ(click->EventType(), PassageEventType::Click);
        ASSERT_GE(click->TargetClickCount, 10);
        ASSERT_LE(click->TargetClickCount, 19);
        EXPECT_FLOAT_EQ(click->LifeTime, static_cast<float>(click->TargetClickCount) * 0.5f);
        EXPECT_EQ(click->SoftCurrencyReward, 100.0);
        seen.insert(click->TargetClickCount);
    }
    EXPECT_EQ(seen.size(), 10u) << "every count from 10 to 19 comes up";
}

TEST_F(EventRewards, PerTapPayIsSinglePrecisionWithAFloorOfOne) {
    struct Case {
        double reward;
        int clicks;
        double expected;
    };
    const Case cases[] = {
        {100.0, 30, static_cast<double>(static_cast<float>(100.0 / 30.0))},
        {10.0, 30, 1.0},
        {0.0, 12, 1.0},
        {std::nan(""), 12, 1.0},
        {1e300, 1, static_cast<double>(std::numeric_limits<float>::max())},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PassageEventObjectClick::CurrencyPerClickFor(c.reward, c.clicks), c.expected)
            << c.reward << " over " << c.clicks;
    EXPECT_NEAR(PassageEventObjectClick::CurrencyPerClickFor(100.0, 30), 3.3333333, 1e-6);
}

TEST_F(EventRewards, BoxRewardsNeverFallBelowTenAndStayOnTheGrid) {
    PassageEventSettingsCloud cloud;
    PassageEventSettingsPass pass;
    // 15 × k / 5 with k in [1, 2] is 3..6: the floor gives 10.
    for (int i = 0; i < 200; ++i) {
        auto c = cloud.CreateEventForBase(15.0);
        EXPECT_EQ(dynamic_cast<GameEventCloud&>(*c)._reward, 10.0);
        auto p = pass.CreateEventForBase(15.0);
        EXPECT_EQ(dynamic_cast<GameEventPass&>(*p).RewardValue, 10.0);
    }
    // 1000 × k / 5: k on the grid 1, 1.2, ..., 2.
    std::set<long> grid;
    for (int i = 0; i < 500; ++i) {
        auto c = cloud.CreateEventForBase(1000.0);
        const double k = dynamic_cast<GameEventCloud&>(*c)._reward * 5.0 / 1000.0;
        ASSERT_GE(k, 1.0 - 1e-5);
        ASSERT_LE(k, 2.0 + 1e-5);
        EXPECT_NEAR(k * 5.0, std::round(k * 5.0), 1e-4) << k;
        grid.insert(std::lround(k * 5.0));
    }
    // The draw is rounded up, so the bottom of the grid comes up only for an exact draw.
    EXPECT_GE(grid.size(), 5u);
    // A non-finite base counts as 0 before the record is made (GetAverageUpgradePrice), so the
    // floor holds for it too.
    auto floor = cloud.CreateEventForBase(0.0);
    EXPECT_EQ(dynamic_cast<GameEventCloud&>(*floor)._reward, 10.0);
    EXPECT_EQ(dynamic_cast<GameEventCloud&>(*floor)._clickCount, cloud._clickCount);
    EXPECT_EQ(floor->EventType(), PassageEventType::Cloud);
}

TEST_F(EventRewards, PassDurationsLieBetweenTheBounds) {
    PassageEventSettingsPass pass;
    pass._minDuration = 2.0f;
    pass._maxDuration = 5.0f;
    for (int i = 0; i < 500; ++i) {
        auto p = pass.CreateEventForBase(100.0);
        const float life = dynamic_cast<GameEventPass&>(*p).LifeTime;
        ASSERT_GE(life, 2.0f);
        ASSERT_LE(life, 5.0f);
        EXPECT_EQ(p->EventType(), PassageEventType::Pass);
        EXPECT_EQ(dynamic_cast<GameEventPass&>(*p).popupPanelId, 4);
    }
}

TEST_F(EventRewards, TimerValuesLieOnTheTenSecondGrid) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const float v = EventRandom::RandomWithStep(30.0f, 90.0f, 10.0f);
        ASSERT_EQ(v, std::round(v));
        const int s = static_cast<int>(v);
        ASSERT_TRUE(s >= 30 && s <= 90 && s % 10 == 0) << v;
        seen.insert(s);
    }
    EXPECT_GE(seen.size(), 6u) << "every step above the minimum comes up";
}

TEST_F(EventRewards, TheEventStreamLeavesTheMainStreamAlone) {
    platform::Random::Seed(5);
    const std::uint32_t first = platform::Random::NextUInt();
    platform::Random::Seed(5);
    for (int i = 0; i < 10; ++i) (void)EventRandom::Range(0.0f, 1.0f);
    EXPECT_EQ(platform::Random::NextUInt(), first);
}

} // namespace

// The continent runtime: passages revealed by level without duplicates, the experience window
// of a delivery, and the offline value of an empty span.
#include "core/GameEvents.h"
#include "support/IdleGameHarness.h"

#include <gtest/gtest.h>

using namespace idletest;

namespace {
// Checks the continent's runtime against its saved record: raising the level adds passages, a
// record put into the save gets its runtime after a restart, and a raised money event turns into
// money and experience. The tests change the record directly and then trigger the runtime,
// comparing order and differences as well as end values.
class ContinentRuntime : public IdleTest {};

// Keeps the order of ActivePassages, so comparing with a list also catches duplicates and a wrong
// sequence.
std::vector<std::string> ShownPassageIds(const ContinentComponent& c) {
    std::vector<std::string> ids;
    for (const PassageComponent* p : c.ActivePassages())
        ids.push_back(p->PassageSettings().PassageId());
    return ids;
}
} // namespace

TEST_F(ContinentRuntime, RevealsPassagesByLevelWithoutDuplicates) {
    IdleGame& g = StartGame();
    ContinentComponent& c = g.Continent();
    using Ids = std::vector<std::string>;
    EXPECT_EQ(ShownPassageIds(c), (Ids{"passage_1"}));
    c.ContinentDataController().LvlUp();
    EXPECT_EQ(ShownPassageIds(c), (Ids{"passage_1"}));
    // Level 3 is the first to show passage_2; level 2 changed nothing.
    c.ContinentDataController().LvlUp();
    EXPECT_EQ(ShownPassageIds(c), (Ids{"passage_1", "passage_2"}));
    // A repeated check and one more level must both find passage_2 already present. Child objects
    // and saved records are counted too, since a duplicate could hide in either.
    c.CheckPassages();
    c.ContinentDataController().LvlUp();
    EXPECT_EQ(ShownPassageIds(c), (Ids{"passage_1", "passage_2"}));
    EXPECT_EQ(c.gameObject().transform().childCount(), 2u);
    EXPECT_EQ(c.Record().Passages->size(), 2u);
}

TEST_F(ContinentRuntime, SavedPassageAlwaysGetsItsRuntimeInSettingsOrder) {
    IdleGame& first = StartGame();
    ContinentComponent& c = first.Continent();
    // A record of passage 2 at level 1, where it is not displayed.
    auto record = c.CreatePassage(*c.Settings().PassegesInContinentSettings()[1]);
    // Put in front of passage_1, so the saved order is the reverse of the settings order and the
    // result after the restart can't simply mirror the save.
    c.Record().Passages->insert(c.Record().Passages->begin(), record);
    Restart();
    IdleGame& second = StartGame();
    EXPECT_EQ(ShownPassageIds(second.Continent()),
              (std::vector<std::string>{"passage_1", "passage_2"}));
}

TEST_F(ContinentRuntime, DeliveryExperienceFollowsTheLevelWindow) {
    struct Case {
        int level;
        double expected;
    };
    // Window [1, 10], coefficient 0.5.
    const Case cases[] = {{1, 50.0}, {5, 50.0}, {10, 50.0}, {11, 100.0}, {48, 100.0}};
    // Both ends of the window belong to it: level 10 still gets 100 × 0.5 = 50, level 11 the full
    // 100. Money is 100 in every row, as the coefficient touches experience only.
    IdleGame& g = StartGame();
    ContinentComponent& c = g.Continent();
    ASSERT_TRUE(c.IsActive());
    for (const Case& k : cases) {
        c.Record().Level = k.level;
        // RemainingExp counts down, hence old minus new. The rows share one record that is never
        // refilled, so the difference has to stay exact even once the remainder passes zero.
        const double exp = c.Record().RemainingExp;
        const double money = g.Money();
        GameEvents::OnPassageMoneyRecieved.Raise("passage_1", 100.0);
        EXPECT_DOUBLE_EQ(exp - c.Record().RemainingExp, k.expected) << "level " << k.level;
        EXPECT_DOUBLE_EQ(g.Money() - money, 100.0);
    }
}

TEST_F(ContinentRuntime, OfflineValueOfAnEmptySpanIsZero) {
    IdleGame& g = StartGame();
    ContinentComponent& c = g.Continent();
    c.Record().OfflineRewardTimeSpan = platform::TimeSpan{};
    EXPECT_EQ(c.OfflineReward(), 0.0);
    // A negative span must count as empty too, or it would yield a negative reward.
    c.Record().OfflineRewardTimeSpan = platform::TimeSpan{-5};
    EXPECT_EQ(c.OfflineReward(), 0.0);
    // income 2/s × 100 s × coefficient 0.5 × balance 1
    c.Record().OfflineRewardTimeSpan = platform::TimeSpan::FromSeconds(100);
    EXPECT_DOUBLE_EQ(c.OfflineReward(), 100.0);
}

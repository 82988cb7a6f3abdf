// The continent reset: what it pays (first reset fixed, later the reset upgrade times the
// levels above 1, halves to even) and that paying and resetting are saved together, with no
// payment from the passages it drops.
#include "economy/ContinentResetFixture.h"
#include "economy/Purchases.h"
#include "economy/ResetValue.h"
#include "support/IdleGameHarness.h"

#include <gtest/gtest.h>

#include <functional>

using namespace idletest;
using Modules::Saves::Saves;

namespace {

using resettest::ContinentReset;

// Runs a callback in the next frame's Update, before that frame's routines.
class UpdateHook : public platform::Component {
public:
    std::function<void()> action;
    void Update() override {
        if (action) {
            auto run = std::move(action);
            action = nullptr;
            run();
        }
    }
};

} // namespace

TEST_F(ContinentReset, ResetValueTable) {
    struct Case {
        const char* name;
        int totalResets;
        int level;
        double increment; // of the reset upgrade's value per level
        int upgradeLevel;
        double expected;
    };
    const Case cases[] = {
        {"first reset at level 20", 0, 20, 0.2, 1, 15.0},
        {"second reset, upgrade at level 1", 1, 20, 0.2, 1, 19.0},
        {"upgrade at level 3: 26.6", 1, 20, 0.2, 3, 27.0},
        {"12.5 halves to even", 2, 11, 0.25, 2, 12.0},
        {"13.5 halves to even", 2, 10, 0.25, 3, 14.0},
        {"level 1 after resets", 3, 1, 0.2, 5, 0.0},
        {"level 48", 1, 48, 0.2, 1, 47.0},
    };
    auto settings = platform::Assets::Load<ContinentSettings>("Continents/continent_1");
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Saves::TotalResetsCount().SetValue(k.totalResets);
        Continent record;
        record.Id = "continent_1";
        record.Level = k.level;
        Quavelo::World world;
        ContinentDataController data(*settings, record, world);
        ContinentUpgradeResetSettings upgradeSettings;
        upgradeSettings._id = "upgrade_reset";
        upgradeSettings._maxLevel = 10;
        upgradeSettings._baseValue = 1.0;
        upgradeSettings._levelValueIncremention = k.increment;
        ContinentUpgradeReset upgrade;
        upgrade.SetLevel(k.upgradeLevel);
        upgrade.Initialize(&upgradeSettings);
        data.ContinentUpgrades.push_back(&upgrade);
        EXPECT_EQ(::ContinentReset::ResetValue(data), k.expected);
    }
}

TEST_F(ContinentReset, FirstResetOnTheVideoButtonPaysTheFactorWithoutVideo) {
    IdleGame& g = StartGame();
    g.Continent().Record().Level = 20;
    EXPECT_EQ(Purchases::ResetReward(g.Continent(), false), 30.0);
    Saves::TotalResetsCount().SetValue(1);
    EXPECT_EQ(Purchases::ResetReward(g.Continent(), false), 19.0);
    EXPECT_EQ(Purchases::ResetReward(g.Continent(), true), 38.0);
}

TEST_F(ContinentReset, PaidAndResetAreSavedInTheSameFrame) {
    IdleGame& g = StartGame();
    ContinentComponent& c = g.Continent();
    c.Record().Level = 20;
    c.Record().RemainingExp = -5;
    const double reward = ::ContinentReset::ResetValue(c.ContinentDataController());
    ASSERT_EQ(reward, 15.0);
    ASSERT_TRUE(Purchases::Reset(*g.controller, c, reward));

    // A kill now: nothing more runs. What is on disk and in the store is what a restart sees.
    auto saved = store.StoredContinent("Continent_continent_1");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Level, 1);
    EXPECT_EQ(saved->MaxResetLevel, 20);
    EXPECT_EQ(saved->RemainingExp, 100.0);
    platform::PrefsStore::ResetInstance();
    Saves::Reset();
    EXPECT_EQ(Saves::Doubloon().Value(), 15.0);
    EXPECT_EQ(Saves::TotalResetsCount().Value(), 1);
}

TEST_F(ContinentReset, PaymentDueInTheResetFrameCreditsNothing) {
    IdleGame& g = StartGame();
    ContinentComponent& c = g.Continent();
    g.controller->OpenWorldMap();
    g.Frames(1);
    int payments = 0;
    c.ActivePassages()[0]->OnMoneyRecieved.Add(
        &payments, "count", [&payments](PassageComponent* const&, const double&) { ++payments; });
    // 1-s frames: a payment every fifth frame. Stop right after one.
    while (payments == 0) g.Frames(1, 1.0);
    g.Frames(4, 1.0);
    c.Record().Level = 20;
    auto* hook = platform::GameObject::Create("hook")->AddComponent<UpdateHook>();
    g.Frames(1, 0.0); // the hook starts
    const double money = g.Money();
    hook->action = [&] { Purchases::Reset(*g.controller, c, 15.0); };
    g.Frames(1, 1.0); // the old passage's payment was due in this frame
    EXPECT_EQ(g.Money(), money);
    EXPECT_EQ(c.Record().RemainingExp, 100.0);
    EXPECT_EQ(c.Record().Level, 1);
    ASSERT_EQ(c.ActivePassages().size(), 1u);
    // The rebuilt passage earns from here on.
    g.Frames(5, 1.0);
    EXPECT_GT(g.Money(), money);
}

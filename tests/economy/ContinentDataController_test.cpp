// Money, experience, level-up and reset of a continent over the authored continent_1, with the
// record repairs and the refusal of non-finite amounts.
#include "economy/ContinentDataController.h"

#include "core/GameEvents.h"
#include "core/Saves.h"
#include "platform/app.h"
#include "platform/assets.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "support/ScratchFolder.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// Holds what a ContinentDataController works on. The controller changes the record and the world
// from here, so the tests read results straight from these members, and the fixture has to outlive
// the controllers made over it.
class ContinentFixture {
public:
    ContinentFixture() {
        // The path is set before the store is reset, so that saved counters start in an empty
        // scratch folder and not in what an earlier test left.
        platform::Application::SetPersistentDataPath(testsupport::MakeScratchFolder());
        platform::PrefsStore::ResetInstance();
        settings = platform::Assets::Load<ContinentSettings>("Continents/continent_1");
        continent.Id = "continent_1";
        // A continent at level 1 counts down the experience of level 2. Starting with this finite
        // value keeps the controller from repairing the record in tests about something else.
        continent.RemainingExp =
            settings->ContinentLevelSettings().GetContinentLevelInfoForLevel(2)._expToAchieve;
    }
    std::shared_ptr<const ContinentSettings> settings;
    Continent continent;
    Quavelo::World world;
};

} // namespace

TEST(ContinentDataController, MovesOldRecordMoneyIntoTheWorldOnce) {
    ContinentFixture f;
    f.world.SetMoney(1000);
    f.continent.Money = 150;
    ContinentDataController first(*f.settings, f.continent, f.world);
    // The first controller moves 150 into the world and sets the record to 0, so the second adds
    // nothing: 1000 + 150 stays 1150.
    ContinentDataController again(*f.settings, f.continent, f.world);
    EXPECT_EQ(f.world.Money(), 1150);
    EXPECT_EQ(f.continent.Money, 0);
}

TEST(ContinentDataController, LvlUpFrom47ReadsLevel49AndRaisesInOrder) {
    ContinentFixture f;
    f.continent.Level = 47;
    ContinentDataController c(*f.settings, f.continent, f.world);
    std::vector<std::string> order;
    c.OnLevelUp.Add(&order, "t",
                    [&](int level) { order.push_back("level " + std::to_string(level)); });
    c.OnExpChanged.Add(&order, "t", [&](double) { order.push_back("exp"); });
    // This event is shared by all continents and outlives the controller, so its handler is
    // removed at the end of the test, before the local list it writes to goes away.
    GameEvents::OnContinentLevelUp.Add(&order, "t", [&](const std::string& id, int level) {
        order.push_back(id + " " + std::to_string(level));
    });
    // The counter is global and saved, so the test checks a rise of one and not an absolute value.
    int before = Modules::Saves::Saves::TotalLvlUpsCount().Value();
    c.LvlUp();
    EXPECT_EQ(f.continent.Level, 48);
    EXPECT_EQ(f.continent.RemainingExp,
              f.settings->ContinentLevelSettings().GetContinentLevelInfoForLevel(49)._expToAchieve);
    EXPECT_EQ(order, (std::vector<std::string>{"level 48", "exp", "continent_1 48"}));
    EXPECT_EQ(Modules::Saves::Saves::TotalLvlUpsCount().Value(), before + 1);
    order.clear();
    // Level 48 is the cap. Another call leaves the level alone and raises none of the three
    // events, which the cleared list shows.
    c.LvlUp();
    EXPECT_EQ(f.continent.Level, 48);
    EXPECT_TRUE(order.empty());
    GameEvents::OnContinentLevelUp.RemoveAll(&order);
}

TEST(ContinentDataController, ResetKeepsUpgradesBalanceAndHigherResetLevel) {
    ContinentFixture f;
    f.continent.Level = 30;
    // Higher than the current level 30, so the reset must keep 40 and not lower it to the level
    // just left.
    f.continent.MaxResetLevel = 40;
    auto upgrade = std::make_shared<ContinentUpgradeIncome>();
    upgrade->SetLevel(4);
    f.continent.Ugrades->push_back(upgrade);
    f.continent.Passages->push_back(std::make_shared<Passage>());
    f.world.SetMoney(777);
    ContinentDataController c(*f.settings, f.continent, f.world);
    std::vector<double> announced;
    c.OnMoneyAmountChanged.Add(&announced, "t", [&](double v) { announced.push_back(v); });
    c.Reset();
    EXPECT_EQ(f.continent.Level, 1);
    EXPECT_EQ(f.continent.MaxResetLevel, 40);
    EXPECT_TRUE(f.continent.Passages->empty());
    ASSERT_EQ(f.continent.Ugrades->size(), 1u);
    EXPECT_EQ((*f.continent.Ugrades)[0]->Level(), 4);
    EXPECT_EQ(f.world.Money(), 777);
    // The balance does not change, yet it is announced once, so that listeners show the right
    // amount after a reset.
    EXPECT_EQ(announced, std::vector<double>{777});
    // Back at level 1, the record counts down to level 2 again, which takes 5 in the authored
    // curve.
    EXPECT_EQ(f.continent.RemainingExp, 5);
}

TEST(ContinentDataController, RefusesNonFiniteMoneyAndExperience) {
    ContinentFixture f;
    ContinentDataController c(*f.settings, f.continent, f.world);
    // Set before the handlers are added, so this valid change does not count among the raised
    // events.
    c.SetMoney(1000);
    int raised = 0;
    c.OnMoneyAmountChanged.Add(&raised, "t", [&](double) { ++raised; });
    c.OnExpChanged.Add(&raised, "t", [&](double) { ++raised; });
    platform::LogCapture log;
    c.SetMoney(std::nan(""));
    c.SetMoney(HUGE_VAL);
    c.SetMoney(-HUGE_VAL);
    double exp = f.continent.RemainingExp;
    c.AddExp(std::nan(""));
    EXPECT_EQ(c.Money(), 1000);
    EXPECT_EQ(f.continent.RemainingExp, exp);
    EXPECT_EQ(raised, 0);
    // Four refusals: NaN and both infinities for money, and NaN for experience. Each is logged and
    // leaves value and listeners untouched.
    EXPECT_EQ(log.Count("refused"), 4u);
    c.SetMoney(-5);
    c.AddExp(-3);
    EXPECT_EQ(c.Money(), -5);
    // Only non-finite amounts are refused. AddExp subtracts from what remains, so adding -3 raises
    // it by 3.
    EXPECT_EQ(f.continent.RemainingExp, exp + 3);
}

TEST(ContinentDataController, RepairsOutOfRangeRecords) {
    struct Case {
        int level, maxReset;
        double remaining;
        // The level is held within 1..48 and the highest reset level within 0..48: 0 and -1 become
        // 1 and 0, 60 and 99 become 48 and 48. The last case keeps 5 and 3, as only its experience
        // is unusable.
        int expectLevel, expectMaxReset;
    } cases[] = {{0, -1, 5, 1, 0}, {60, 99, 5, 48, 48}, {5, 3, std::nan(""), 5, 3}};
    for (const auto& c : cases) {
        ContinentFixture f;
        f.continent.Level = c.level;
        f.continent.MaxResetLevel = c.maxReset;
        f.continent.RemainingExp = c.remaining;
        platform::LogCapture log;
        ContinentDataController controller(*f.settings, f.continent, f.world);
        EXPECT_EQ(f.continent.Level, c.expectLevel);
        EXPECT_EQ(f.continent.MaxResetLevel, c.expectMaxReset);
        // Only NaN is replaced, by the entry of the next level: at level 5 that is level 6. A
        // finite remainder of 5 is kept even when the level was moved.
        double expected = std::isnan(c.remaining)
                              ? f.settings->ContinentLevelSettings()
                                    .GetContinentLevelInfoForLevel(c.expectLevel + 1)
                                    ._expToAchieve
                              : c.remaining;
        EXPECT_EQ(f.continent.RemainingExp, expected);
        EXPECT_FALSE(log.Lines().empty());
    }
}

TEST(ContinentUpgrade, PriceValueAndCap) {
    auto settings =
        platform::Assets::Load<ContinentUpgradesSettings>("Continents/continent_1_upgrades");
    ContinentUpgradeIncome income;
    income.Initialize(settings->Find(ContinentUpgradesIds::UPGRADE_INCOME));
    // A new upgrade costs the base price and gives nothing yet. The first step takes it to level 2
    // and a value of 0.25.
    EXPECT_EQ(income.Price(), income.Settings()->_priceBase);
    EXPECT_EQ(income.Value(), 0.0);
    int raised = 0;
    income.OnDataChanged().Add(&raised, "t", [&](IContinentUpgrade*) { ++raised; });
    income.Upgrade();
    EXPECT_EQ(income.Level(), 2);
    EXPECT_EQ(income.Value(), 0.25);
    income.SetLevel(income.Settings()->MaxLevel());
    income.Upgrade();
    EXPECT_EQ(income.Level(), income.Settings()->MaxLevel());
    // Only the first Upgrade raised the event. SetLevel moves the level silently, and an Upgrade
    // at the cap does nothing.
    EXPECT_EQ(raised, 1);
}

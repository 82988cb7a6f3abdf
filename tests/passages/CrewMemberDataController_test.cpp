// Crew prices, hiring, role states following the level, the captain's crit draw and the
// mechanic discount on passage-wide upgrades.
#include "passages/CrewMemberDataController.h"
#include "passages/PassageTransportUpgradesData.h"

#include <gtest/gtest.h>

namespace {
// A single curve object is handed out as a shared pointer on each call, so tests that change their
// own copy do not disturb one another.
std::shared_ptr<PassagePriceSettings> Curve() {
    auto curve = std::make_shared<PassagePriceSettings>();
    curve->_basePrice = 25;
    curve->_basePriceCoeff = 1.4;
    curve->_deltaPriceCoeff = -0.002;
    return curve;
}
} // namespace

TEST(CrewMemberDataController, PriceFactorAndAvailability) {
    CrewMemberSettingsCashier s;
    s._maxUpgradeLevel = 30;
    s._levelsToEvolve = 10;
    s._generalUpgradePriceSettings._startLevelCoeffIndex = 10;
    s._generalUpgradePriceSettings._passagePriceSettings = Curve();
    // The level picks the factor: 0 and 1 expect 2, while the multiples of ten set by
    // _levelsToEvolve expect 3. Level 30 is also the cap, so it keeps the factor 3 but is not on
    // offer.
    struct Case {
        int level;
        double factor;
        bool availableWithoutMoney;
    } cases[] = {{0, 2, false}, {1, 2, false}, {10, 3, true}, {20, 3, true}, {30, 3, false}};
    for (const auto& c : cases) {
        CrewMember record(CrewIds::CASHIER, c.level);
        CrewMemberDataController crew("p", record, s, 15.0);
        // The comparison is exact, so the expected value is built from the same factors: the
        // curve's price for the next level, the 15 given to the constructor, then the step factor.
        // At level 10 that is the price of level 11 times 15 times 3.
        EXPECT_EQ(crew.Price(),
                  s._generalUpgradePriceSettings.GetUpgradePrice(c.level + 1) * 15.0 * c.factor)
            << c.level;
        // Both arguments are zero, so a true result cannot come from having money. Only the rows
        // for 10 and 20 expect it.
        EXPECT_EQ(crew.UpgradeAvailable(0, 0), c.availableWithoutMoney) << c.level;
    }
}

TEST(CrewMemberCaptain, CritDrawIsHalfOpen) {
    CrewMemberSettingsCaptain s;
    s._maxUpgradeLevel = 30;
    s._baseCritChance = 1.0f;
    s._critIncomeMultiplier = 3.0f;
    // The rows pin both ends of the draw. Level 0 with a draw of 0 must fail, which a "less than
    // or equal" test against a zero chance would let through. At level 1 the chance is 1, so even
    // the largest float below 1 must crit.
    struct Case {
        int level;
        float draw;
        bool crit;
    } cases[] = {{0, 0.0f, false}, {1, 0.99999994f, true}, {1, 0.0f, true}};
    for (const auto& c : cases) {
        CrewMember record(CrewIds::CAPTAIN, c.level);
        CrewMemberDataController controller("p", record, s, 1.0);
        // The random source is replaced by the row's fixed draw. The lambda holds a reference to
        // c, so the captain must not outlive this pass of the loop.
        CrewMemberCaptain captain([&] { return c.draw; });
        captain.Initialize(controller);
        EXPECT_EQ(captain.IsCrit(), c.crit) << c.level << " " << c.draw;
        // The multiplier does not depend on the outcome: it reads 3 at level 0 as well, where no
        // crit can happen.
        EXPECT_EQ(captain.CurrentCritValue(), 3.0f);
    }
}

TEST(CrewMemberMechanic, FollowsUpgradesOnceAndDiscountsPassageWideUpgrades) {
    CrewMemberSettingsMechanic s;
    s._maxUpgradeLevel = 30;
    s._basePriceReducePercent = 0.1f;
    s._upgradePriceReducePercent = 0.05f;
    s._generalUpgradePriceSettings._passagePriceSettings = Curve();
    CrewMember record(CrewIds::MECHANIC, 0);
    CrewMemberDataController controller("p", record, s, 1.0);
    CrewMemberMechanic mechanic;
    mechanic.Initialize(controller);
    mechanic.Initialize(controller); // a second initialisation must not double the reaction
    EXPECT_EQ(controller.OnUpgraded.Count(), 1u);
    // At level 0 there is no discount yet; the base percent starts to count with the first level.
    EXPECT_EQ(mechanic.CurrentPriceCoeff(), 1.0f);
    for (int i = 0; i < 3; ++i) controller.Upgrade();
    // Level 1 takes 0.1 off and each further level 0.05, so three upgrades give 1 - (0.1 + 2 *
    // 0.05) = 0.8.
    EXPECT_FLOAT_EQ(mechanic.CurrentPriceCoeff(), 0.8f);

    FerriesUpgradeSettings line;
    line.Id = FerryUpgradeIds::CAPACITY;
    line._baseValue = 2;
    GeneralPassageTransportUpgrade upgrade(FerryUpgradeIds::CAPACITY, 2);
    PassageTransportUpgradesData withMechanic(upgrade, line, &mechanic);
    PassageTransportUpgradesData without(upgrade, line);
    EXPECT_EQ(without.Price(), 50);
    // The float coefficient is widened before multiplying, as an exact comparison needs: 0.8f is
    // not quite 0.8 as a double, so a literal 40 would not match.
    EXPECT_EQ(withMechanic.Price(), static_cast<double>(mechanic.CurrentPriceCoeff()) * 50);
    EXPECT_EQ(without.Value(), 4);
    mechanic.Deinitialize();
    EXPECT_EQ(controller.OnUpgraded.Count(), 0u);
}

// Whoever listens to the mechanic's level-up, before or after the mechanic figure itself, reads
// the new discount: the passage-wide price refreshed there is the one charged.
TEST(CrewMemberMechanic, DiscountIsCurrentForEveryLevelUpListener) {
    for (bool listenerFirst : {true, false}) {
        SCOPED_TRACE(listenerFirst ? "listener added before the mechanic" : "after the mechanic");
        CrewMemberSettingsMechanic s;
        s._maxUpgradeLevel = 30;
        s._basePriceReducePercent = 0.1f;
        s._upgradePriceReducePercent = 0.05f;
        s._generalUpgradePriceSettings._passagePriceSettings = Curve();
        CrewMember record(CrewIds::MECHANIC, 1);
        CrewMemberDataController controller("p", record, s, 1.0);
        FerriesUpgradeSettings line;
        line.Id = FerryUpgradeIds::INCOME;
        GeneralPassageTransportUpgrade upgrade(FerryUpgradeIds::INCOME, 3);
        CrewMemberMechanic mechanic;
        PassageTransportUpgradesData data(upgrade, line, &mechanic);
        // Starting from zero makes a listener that never ran fail the price check below.
        double seen = 0.0;
        auto listen = [&] {
            controller.OnUpgraded.Add(&seen, "refresh", [&] { seen = data.Price(); });
        };
        if (listenerFirst) listen();
        mechanic.Initialize(controller);
        if (!listenerFirst) listen();
        controller.Upgrade();
        // The record stays at level 3 while the mechanic goes from 1 to 2. A coefficient refreshed
        // only in the mechanic's own reaction would still be 0.9 for a listener that was added
        // earlier, instead of 0.85.
        EXPECT_EQ(seen, line.GetUpgradePrice(3) * static_cast<double>(s.PriceCoeff(2)));
        EXPECT_FLOAT_EQ(s.PriceCoeff(2), 0.85f);
        controller.OnUpgraded.Remove(&seen, "refresh");
        mechanic.Deinitialize();
    }
}

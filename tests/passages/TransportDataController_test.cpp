// Vehicle stage lookups, evolve pricing and availability over a small slot fixture.
#include "passages/TransportDataController.h"

#include "economy/ReferenceCases.h"

#include <gtest/gtest.h>

namespace {

// One vehicle slot with stages at levels 1, 10 and 25, a cap of 50 and an unlock at continent
// level 3. The controllers under test write to `record`, so a fixture has to be declared before
// its controller and outlive it.
struct SlotFixture {
    SlotFixture() {
        auto model = std::make_shared<PassageTransportSettings>();
        for (int level : {1, 10, 25})
            model->_upgradebleSettings._upgradebleInfos.push_back(
                {level, "", "", "icon_" + std::to_string(level)});
        curve = std::make_shared<PassagePriceSettings>();
        curve->_basePrice = 25;
        info.Id = "ferry_1";
        info.PassageTransportSettings = model;
        info.TransportUpgradeInfo._generalUpgradePriceSettings._startLevelCoeffIndex = 1;
        info.TransportUpgradeInfo._generalUpgradePriceSettings._passagePriceSettings = curve;
        info.TransportUpgradeInfo._maxLevel = 50;
        info.TransportUpgradeInfo._levelToUnlock = 3;
    }
    std::shared_ptr<PassagePriceSettings> curve;
    PassageTransportInfo info;
    Transport record{"ferry_1", 0};
};

} // namespace

// Each row is one level. IsEvolve holds when the next level opens a stage, as 0 and 9 do for
// stages 1 and 10, and ElolveLevel counts the stages reached, so 30 gives 3. The price factor is
// 2, or 3 on an evolve step, but the first purchase from level 0 stays at 2. Income is 0 at level
// 0 and then 1 + 0.05 × (level - 1), so level 9 gives 1.4.
TEST(TransportDataController, StagesEvolveAndPriceFactor) {
    struct Case {
        int level;
        bool isEvolve;
        int elolve;
        double factor;
        const char* icon;
        bool hasCurrent;
        double income;
    } cases[] = {
        {0, true, 0, 2, "icon_1", false, 0},     {1, false, 1, 2, "icon_1", true, 1},
        {9, true, 1, 3, "icon_1", true, 1.4},    {10, false, 2, 2, "icon_10", true, 1.45},
        {11, false, 2, 2, "icon_10", true, 1.5}, {30, false, 3, 2, "icon_25", true, 2.45},
    };
    for (const auto& c : cases) {
        SlotFixture f;
        f.record.Level = c.level;
        TransportDataController t("passage_x", f.record, f.info, 7.0);
        EXPECT_EQ(t.IsEvolve(), c.isEvolve) << c.level;
        EXPECT_EQ(t.ElolveLevel(), c.elolve) << c.level;
        // At level 0 there is no current stage, yet the icon falls back to that of the first
        // stage.
        EXPECT_EQ(t.CurrentIcon(), c.icon) << c.level;
        EXPECT_EQ(t.CurrentUpgradeInfo() != nullptr, c.hasCurrent) << c.level;
        EXPECT_DOUBLE_EQ(t.IncomeCoeffValue(), c.income) << c.level;
        // The curve is asked for level + 1 because the fixture's start index is 1; level 9 costs
        // curve(10) × 7 × 3. The comparison is exact, so regrouping the product could fail it
        // through rounding in the last bit.
        EXPECT_EQ(t.Price(), f.curve->GetUpgradePriceInternal(c.level + 1) * 7.0 * c.factor)
            << c.level;
    }
}

// At level 40 all three stages are behind the vehicle, so the next stage stays at 25 instead of
// becoming null, and no evolve step is reported.
TEST(TransportDataController, NextStageBeyondTheLastIsTheLast) {
    SlotFixture f;
    f.record.Level = 40;
    TransportDataController t("passage_x", f.record, f.info, 1.0);
    ASSERT_TRUE(t.NextUpgradeInfo());
    EXPECT_EQ(t.NextUpgradeInfo()->Level, 25);
    EXPECT_FALSE(t.IsEvolve());
}

// The pairs isolate one rule each. Level 9 is an evolve step and is available without money, but
// not at continent level 2, below the unlock level 3. Level 5 is a plain step and needs money. At
// the cap of 50 no sum helps, and level 49 with no money is an ordinary refusal.
TEST(TransportDataController, UpgradeAvailableRules) {
    struct Case {
        int level;
        double money;
        int continentLevel;
        bool available;
    } cases[] = {{9, 0, 3, true},    {9, 0, 2, false},      {5, 0, 3, false},
                 {5, 1e30, 3, true}, {50, 1e30, 48, false}, {49, 0, 48, false}};
    for (const auto& c : cases) {
        SlotFixture f;
        f.record.Level = c.level;
        TransportDataController t("passage_x", f.record, f.info, 1.0);
        EXPECT_EQ(t.UpgradeAvailable(c.money, c.continentLevel), c.available) << c.level;
    }
}

TEST(TransportDataController, UpgradeRaisesWithItself) {
    SlotFixture f;
    TransportDataController t("passage_x", f.record, f.info, 1.0);
    TransportDataController* seen = nullptr;
    // The event hands over the controller itself, so the test compares addresses and not just a
    // call count.
    t.OnUpgraded.Add(&seen, "t", [&](TransportDataController* c) { seen = c; });
    t.Upgrade();
    // The record starts at level 0, and the raise shows in the fixture's own record because the
    // controller works on it directly.
    EXPECT_EQ(f.record.Level, 1);
    EXPECT_EQ(seen, &t);
}

// Every level of four slots (authored numbers, class defaults, a first stage above level 1, a
// curve that reaches its clamp) against the reference table, with availability probed at zero
// money, the exact price, just below it and plenty, and around the unlock level.
TEST(TransportDataController, MatchesReferenceTable) {
    namespace rc = referencecases;
    const nlohmann::json table = rc::Load("vehicles")["vehicles"];
    // An empty table would let the loop below pass without checking a thing.
    ASSERT_FALSE(table.empty());
    for (const auto& c : table) {
        auto model = std::make_shared<PassageTransportSettings>();
        for (int level : c["stages"])
            model->_upgradebleSettings._upgradebleInfos.push_back(
                {level, "", "", "icon_" + std::to_string(level)});
        auto curve = std::make_shared<PassagePriceSettings>();
        curve->_basePrice = rc::Num(c["basePrice"]);
        curve->_basePriceCoeff = rc::Num(c["coeff"]);
        curve->_deltaPriceCoeff = rc::Num(c["delta"]);
        PassageTransportInfo info;
        info.Id = "slot";
        info.PassageTransportSettings = model;
        auto& upgrade = info.TransportUpgradeInfo;
        upgrade._generalUpgradePriceSettings._startLevelCoeffIndex = c["start"];
        upgrade._generalUpgradePriceSettings._levelStep = c["step"];
        upgrade._generalUpgradePriceSettings._passagePriceSettings = curve;
        upgrade._leveUPIncomeRise = rc::Num(c["rise"]);
        upgrade._maxLevel = c["maxLevel"];
        upgrade._levelToUnlock = c["unlock"];
        Transport record("slot", c["level"].get<int>());
        TransportDataController t("passage_x", record, info, rc::Num(c["balance"]));

        const std::string where =
            c["slot"].get<std::string>() + " level " + std::to_string(record.Level);
        // Doubles are compared exactly here and below, so a change in the order of the arithmetic
        // can fail a row even when the formula is equivalent.
        EXPECT_EQ(t.Price(), rc::Num(c["price"])) << where;
        EXPECT_EQ(t.IsEvolve(), c["isEvolve"].get<bool>()) << where;
        EXPECT_EQ(t.ElolveLevel(), c["elolveLevel"].get<int>()) << where;
        EXPECT_EQ(t.IncomeCoeffValue(), rc::Num(c["incomeCoeff"])) << where;
        // Profit is held to the same column as the income coefficient; the two must stay equal.
        EXPECT_EQ(t.Profit(), rc::Num(c["incomeCoeff"])) << where;
        // -1 stands for a missing stage on the controller's side, so a null pointer and an absent
        // table entry can be compared as numbers.
        EXPECT_EQ(t.CurrentUpgradeInfo() ? t.CurrentUpgradeInfo()->Level : -1,
                  rc::LevelOrNone(c["current"]))
            << where;
        EXPECT_EQ(t.NextUpgradeInfo() ? t.NextUpgradeInfo()->Level : -1, rc::LevelOrNone(c["next"]))
            << where;
        EXPECT_EQ(t.CurrentIcon(), c["icon"].get<std::string>()) << where;
        // Availability depends on money and continent level together, so each row carries its own
        // list of pairs to try.
        for (const auto& p : c["probes"]) {
            EXPECT_EQ(t.UpgradeAvailable(rc::Num(p["money"]), p["continentLevel"]),
                      p["available"].get<bool>())
                << where << " money " << p["money"] << " continent level " << p["continentLevel"];
        }
    }
}

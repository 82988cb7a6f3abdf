// Vehicle stage lookups, evolve pricing and availability over a small slot fixture.
#include "passages/TransportDataController.h"

#include <gtest/gtest.h>

namespace {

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
        EXPECT_EQ(t.CurrentIcon(), c.icon) << c.level;
        EXPECT_EQ(t.CurrentUpgradeInfo() != nullptr, c.hasCurrent) << c.level;
        EXPECT_DOUBLE_EQ(t.IncomeCoeffValue(), c.income) << c.level;
        EXPECT_EQ(t.Price(), f.curve->GetUpgradePriceInternal(c.level + 1) * 7.0 * c.factor)
            << c.level;
    }
}

TEST(TransportDataController, NextStageBeyondTheLastIsTheLast) {
    SlotFixture f;
    f.record.Level = 40;
    TransportDataController t("passage_x", f.record, f.info, 1.0);
    ASSERT_TRUE(t.NextUpgradeInfo());
    EXPECT_EQ(t.NextUpgradeInfo()->Level, 25);
    EXPECT_FALSE(t.IsEvolve());
}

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
    t.OnUpgraded.Add(&seen, "t", [&](TransportDataController* c) { seen = c; });
    t.Upgrade();
    EXPECT_EQ(f.record.Level, 1);
    EXPECT_EQ(seen, &t);
}

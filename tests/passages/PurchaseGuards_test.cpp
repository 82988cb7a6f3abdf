// The guarded purchase paths: a stale shown price charges nothing, a late free level finds its
// passage gone or capped and is dropped, a continent upgrade is on disk at once.
#include "core/Saves.h"
#include "economy/PurchaseGuards.h"
#include "passages/UpgradeWorld.h"

using Modules::Saves::Saves;
using PurchaseGuardsTest = upgradetest::UpgradeWorld;

TEST_F(PurchaseGuardsTest, StaleShownPriceChargesNothing) {
    auto& line = Line("upgrade_income");
    Money().SetMoney(1000.0);
    // Read before any purchase because Price() follows the level; the last check needs the price
    // that was really paid.
    const double price = line.Price();
    // The balance of 1000 would cover twice the price as well, so the refusal can come from the
    // price mismatch alone and not from lack of money.
    EXPECT_FALSE(
        PurchaseGuards::UpgradePassageWideAtShownPrice(game->Continent(), line, price * 2.0));
    EXPECT_EQ(line.Upgrade.Level, 1);
    EXPECT_DOUBLE_EQ(Money().Money(), 1000.0);
    EXPECT_TRUE(PurchaseGuards::UpgradePassageWideAtShownPrice(game->Continent(), line, price));
    EXPECT_EQ(line.Upgrade.Level, 2);
    EXPECT_DOUBLE_EQ(Money().Money(), 1000.0 - price);
}

TEST_F(PurchaseGuardsTest, LateFreeLevelIsDroppedWhenItsTargetIsGoneOrCapped) {
    platform::Ref<PassageComponent> passage(&Passage());
    auto& line = Line("upgrade_income");
    // The level is written straight to the record, so the first grant meets a line already at its
    // cap and must leave it there.
    line.Upgrade.Level = line.Settings._maxLevel;
    EXPECT_FALSE(PurchaseGuards::GrantFreePassageWide(passage, "upgrade_income"));
    EXPECT_EQ(line.Upgrade.Level, line.Settings._maxLevel);
    line.Upgrade.Level = 1;
    EXPECT_TRUE(PurchaseGuards::GrantFreePassageWide(passage, "upgrade_income"));
    EXPECT_EQ(line.Upgrade.Level, 2);
    // The reset replaces the passages while `passage` still refers to the old one. The grant is
    // tried in the same frame and again a frame later, and the level is then looked up afresh
    // through Level() instead of through `line`.
    ResetContinent();
    EXPECT_FALSE(PurchaseGuards::GrantFreePassageWide(passage, "upgrade_income"));
    game->Frames(1);
    EXPECT_FALSE(PurchaseGuards::GrantFreePassageWide(passage, "upgrade_income"));
    EXPECT_EQ(Level("upgrade_income"), 1);
}

TEST_F(PurchaseGuardsTest, ContinentUpgradeIsSavedAtOnce) {
    Saves::Doubloon().SetValue(100.0);
    IContinentUpgrade* upgrade = game->Continent().ContinentDataController().ContinentUpgrades[0];
    // Level and price are both taken before the upgrade, since buying changes them.
    const int level = upgrade->Level();
    const double price = upgrade->Price();
    ASSERT_TRUE(PurchaseGuards::UpgradeContinentAndSave(game->Continent(), *upgrade));
    // Read back from the store without any autosave or focus loss.
    auto saved = store.LoadContinent(std::string(ContinentsController::SAVE_CONTINENT_PREFIX) +
                                     game->Continent().Record().Id);
    ASSERT_NE(saved, nullptr);
    // Without this flag the loop would also pass when the saved list lacks the upgrade.
    bool found = false;
    ASSERT_NE(saved->Ugrades, nullptr);
    for (const auto& u : *saved->Ugrades)
        if (u->Id() == upgrade->Id()) {
            found = true;
            EXPECT_EQ(u->Level(), level + 1);
        }
    EXPECT_TRUE(found);
    EXPECT_DOUBLE_EQ(Saves::Doubloon().Value(), 100.0 - price);
}

// Doubloon actions commit in a safe order: the continent record is written first, and only when
// that write succeeds are doubloons paid or charged. A failed write leaves both the doubloons
// and the continent as they were, in memory and after a restart.
#include "core/Saves.h"
#include "economy/PurchaseGuards.h"
#include "economy/Purchases.h"
#include "support/IdleGameHarness.h"

#include <gtest/gtest.h>

using namespace idletest;
using Modules::Saves::Saves;

namespace {
class HardeningPremium : public IdleTest {};
} // namespace

TEST_F(HardeningPremium, ResetWithAFailedContinentWriteNeitherPaysNorResets) {
    IdleGame& g = StartGame(false);
    g.Continent().Record().Level = 20;
    // Saves level 20 first, so that memory and store agree. Without it the level check after the
    // restart would say nothing about the failed reset.
    ASSERT_TRUE(g.controller->SaveAll());
    // A failed attempt counts as a write too, so exactly one more than this means the reset
    // stopped at the continent record.
    const int writes = store.WriteCount();

    store.FailNextWrites(1);
    EXPECT_FALSE(Purchases::Reset(*g.controller, g.Continent(), 15.0));
    EXPECT_EQ(store.WriteCount(), writes + 1) << "nothing is written after the failed record";
    EXPECT_EQ(Saves::Doubloon().Value(), 0.0);
    EXPECT_EQ(Saves::TotalResetsCount().Value(), 0);
    EXPECT_EQ(g.Continent().Record().Level, 20);
    // A reset drops the running passages, so finding them still here shows that it never began
    // taking the continent apart.
    EXPECT_FALSE(g.Continent().ActivePassages().empty());

    // Restarting drops the state in memory, and the earlier game reference must not be used after
    // it. Values read from here on come from what was saved.
    Restart();
    IdleGame& again = StartGame(false);
    EXPECT_EQ(Saves::Doubloon().Value(), 0.0);
    EXPECT_EQ(again.Continent().Record().Level, 20);

    // With the store writing again the same reset goes through, paid once.
    ASSERT_TRUE(Purchases::Reset(*again.controller, again.Continent(), 15.0));
    EXPECT_EQ(Saves::Doubloon().Value(), 15.0);
    EXPECT_EQ(store.StoredContinent("Continent_continent_1")->Level, 1);
}

TEST_F(HardeningPremium, ContinentUpgradeWithAFailedWriteKeepsItsDoubloons) {
    IdleGame& g = StartGame(false);
    ContinentComponent& c = g.Continent();
    ASSERT_FALSE(c.ContinentDataController().ContinentUpgrades.empty());
    IContinentUpgrade& upgrade = *c.ContinentDataController().ContinentUpgrades.front();
    // Copied as a number, because the upgrade is a reference to the live object and its level
    // changes with the purchase.
    const int level = upgrade.Level();
    Saves::Doubloon().SetValue(1000.0);

    // Only the next write fails, so the second attempt below runs against a working store with
    // nothing else changed.
    store.FailNextWrites(1);
    EXPECT_FALSE(PurchaseGuards::UpgradeContinentAndSave(c, upgrade));
    EXPECT_EQ(Saves::Doubloon().Value(), 1000.0);
    EXPECT_EQ(upgrade.Level(), level);

    // Read while the upgrade is still at its old level, since that is the price the purchase
    // charges.
    const double price = upgrade.Price();
    ASSERT_TRUE(PurchaseGuards::UpgradeContinentAndSave(c, upgrade));
    EXPECT_EQ(Saves::Doubloon().Value(), 1000.0 - price);
    EXPECT_EQ(upgrade.Level(), level + 1);
    Restart();
    IdleGame& again = StartGame(false);
    EXPECT_EQ(again.Continent().ContinentDataController().ContinentUpgrades.front()->Level(),
              level + 1);
    EXPECT_EQ(Saves::Doubloon().Value(), 1000.0 - price);
}

TEST_F(HardeningPremium, ContinentBoughtWithAFailedWriteIsNotCharged) {
    IdleGame& g = StartGame(false);
    const auto& all = g.controller->Settings().ContinentsSettings();
    ASSERT_GE(all.size(), 2u);
    const ContinentSettings& second = *all[1];
    // Checked first so that the refusal below can come only from the failed write, not from a
    // continent that was never on offer.
    ASSERT_TRUE(Purchases::IsContinentBuyable(*g.controller, second));
    // The 5 doubloons on top show that the purchase takes exactly the price and doesn't just empty
    // the balance.
    Saves::Doubloon().SetValue(second.Price() + 5.0);

    store.FailNextWrites(1);
    EXPECT_FALSE(Purchases::BuyContinentForDoubloons(*g.controller, second));
    EXPECT_EQ(Saves::Doubloon().Value(), second.Price() + 5.0);
    // The controller must not know the continent either, or the player would own it for the
    // session without having paid.
    EXPECT_EQ(g.controller->Find(second.ContinentId()), nullptr);

    ASSERT_TRUE(Purchases::BuyContinentForDoubloons(*g.controller, second));
    EXPECT_EQ(Saves::Doubloon().Value(), 5.0);
    EXPECT_NE(g.controller->Find(second.ContinentId()), nullptr);
    EXPECT_TRUE(store.Has("Continent_" + second.ContinentId()));
}

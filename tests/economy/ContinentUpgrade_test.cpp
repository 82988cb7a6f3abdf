// The saved continent upgrade object over its settings, against the reference table: price and
// value at the record's level, and one Upgrade() from every level up to and past the cap.
#include "economy/ContinentUpgrade.h"

#include "economy/ReferenceCases.h"

#include <memory>

namespace rc = referencecases;

// Builds an income or a reset upgrade from each usable row of a reference table, sets it to the
// row's level and compares price and value, then upgrades once and compares the new level and
// whether the change event was raised. Settings come first, then Initialize, then SetLevel, as
// price and value need both. The settings object is declared before the upgrade that is given its
// raw pointer, so it is destroyed after it. Doubles are compared for exact equality, so even a
// reordered calculation that rounds differently fails.
TEST(ContinentUpgrade, PriceValueAndUpgradeMatchReferenceTable) {
    const nlohmann::json table = rc::Load("continent_upgrades")["upgrades"];
    ASSERT_FALSE(table.empty());
    for (const auto& c : table) {
        const int level = c["level"];
        if (level < 1) continue; // records start at level 1
        std::unique_ptr<ContinentUpgradeSettings> settings;
        std::unique_ptr<ContinentUpgrade> upgrade;
        if (c["kind"] == "income") {
            auto s = std::make_unique<ContinentUpgradeIncomeSettings>();
            s->_baseCoeff = rc::Num(c["base"]);
            s->_levelIncremention = rc::Num(c["inc"]);
            settings = std::move(s);
            upgrade = std::make_unique<ContinentUpgradeIncome>();
        } else {
            auto s = std::make_unique<ContinentUpgradeResetSettings>();
            s->_baseValue = rc::Num(c["base"]);
            s->_levelValueIncremention = rc::Num(c["inc"]);
            settings = std::move(s);
            upgrade = std::make_unique<ContinentUpgradeReset>();
        }
        settings->_id = upgrade->Id();
        settings->_maxLevel = c["maxLevel"];
        settings->_priceBase = rc::Num(c["priceBase"]);
        settings->_priceIncremention = rc::Num(c["priceIncremention"]);
        upgrade->Initialize(settings.get());
        upgrade->SetLevel(level);
        const std::string where = c["name"].get<std::string>() + " level " + std::to_string(level);

        EXPECT_EQ(upgrade->Price(), rc::Num(c["price"])) << where;
        EXPECT_EQ(upgrade->Value(), rc::Num(c["value"])) << where;
        EXPECT_EQ(upgrade->GetValueByLevel(level), rc::Num(c["value"])) << where;
        int raised = 0;
        upgrade->OnDataChanged().Add(&raised, "t", [&](IContinentUpgrade* u) {
            ++raised;
            EXPECT_EQ(u, upgrade.get());
        });
        upgrade->Upgrade();
        EXPECT_EQ(upgrade->Level(), c["levelAfterUpgrade"].get<int>()) << where;
        // One successful upgrade must raise the event exactly once; where the table says no, as at
        // the cap, it must stay silent.
        EXPECT_EQ(raised, c["raised"].get<bool>() ? 1 : 0) << where;
    }
}

// The passage's "something to buy" rule behind the world-map badge: each house in turn, then
// the passage-wide upgrades; levels at or above a cap never count.
#include "passages/PassageUpgradeAvailability.h"
#include "support/IdleGameHarness.h"

#include <functional>

using PassageUpgradeAvailabilityTest = idletest::IdleTest;

// Fixture passage_1: pier bought (ferry_1, ferry_2; stages 1 and 10, cap 20), crew house from
// level 2 for 1000, hangar from 4 for 5000, lighthouse from 6 for 10000 (cap 20).
TEST_F(PassageUpgradeAvailabilityTest, HousesThenPassageWideUpgrades) {
    struct Case {
        const char* name;
        int continentLevel;
        double money;
        std::function<void(PassageComponent&)> arrange;
        bool expected;
    };
    auto lighthouseAt = [](int level) {
        return [level](PassageComponent& p) {
            auto* house = p.GetPassageHouseById(PassageHouseIds::HOUSE_LIGHTHOUSE);
            house->Record->IsBought = true;
            static_cast<PassageLighthouse&>(*house->Record).Level = level;
        };
    };
    auto unbuyCrewHouse = [](PassageComponent& p) {
        p.GetPassageHouseById(PassageHouseIds::HOUSE_CREW)->Record->IsBought = false;
    };
    const Case cases[] = {
        {"nothing is covered", 1, 0.0, nullptr, false},
        {"passage not bought", 1, 1e9, [](PassageComponent& p) { p.Passage().IsBought = false; },
         false},
        {"vehicle evolve step at zero money", 1, 0.0,
         [](PassageComponent& p) { p.GetTransportDataById("ferry_1")->Transport.Level = 9; }, true},
        {"vehicle above a lowered cap", 1, 0.0,
         [](PassageComponent& p) { p.GetTransportDataById("ferry_1")->Transport.Level = 22; },
         false},
        {"crew house for sale", 2, 1000.0, unbuyCrewHouse, true},
        {"crew house one short", 2, 999.0, unbuyCrewHouse, false},
        {"bought lighthouse with a level to sell", 6, 1e9, lighthouseAt(3), true},
        {"bought lighthouse at its cap", 6, 1e9, lighthouseAt(20), false},
        {"capped lighthouse falls through to a covered passage-wide upgrade", 6, 1e9,
         [lighthouseAt](PassageComponent& p) {
             lighthouseAt(20)(p);
             p.GetGeneralUpgradeData("upgrade_income")->Upgrade.Level = 1;
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        idletest::IdleGame& game = StartGame(false);
        auto& data = game.Continent().ContinentDataController();
        while (game.Continent().Record().Level < c.continentLevel) data.LvlUp();
        PassageComponent& p = game.Passage(0, 0);
        p.Passage().IsBought = true;
        // Everything else bought and sold out, so each row sees only what it arranges.
        for (auto& house : p.PassageHouses()) house.Record->IsBought = true;
        lighthouseAt(20)(p);
        for (const auto& t : p.TransportDataControllers()) t->Transport.Level = t->MaxLevel();
        for (const auto& line : p.GeneralUpgradesDatas())
            line->Upgrade.Level = line->Settings._maxLevel;
        if (c.arrange) c.arrange(p);
        data.SetMoney(c.money);
        EXPECT_EQ(p.IsAnyUpgradeAvailable(), c.expected);
        FreshInstall();
    }
}

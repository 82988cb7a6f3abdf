// The whole game loop end to end, headless and seeded, through the real game scenes and layouts
// and synthetic taps only: from a continent_1 save with the world map unlocked, earn, hold a
// passage-wide upgrade, buy the pier house and a vehicle, evolve it, hire the mechanic, claim a
// level, open the world map, reset continent_1 for doubloons, buy a
// continent upgrade with them, buy continent_2 on its card with money and enter it; the save files
// and preferences agree afterwards.
#include "app/GameScenes.h"
#include "app/SaveSchema.h"
#include "core/GameEvents.h"
#include "core/Saves.h"
#include "economy/ContinentComponent.h"
#include "economy/ContinentStore.h"
#include "economy/ContinentUpgrade.h"
#include "economy/ContinentsController.h"
#include "economy/world_map/WorldMap.h"
#include "economy/world_map/WorldMapContinentController.h"
#include "passages/CrewMemberDataController.h"
#include "passages/PassageComponent.h"
#include "passages/PassageTransportUpgradesData.h"
#include "passages/PassagesManager.h"
#include "passages/TransportDataController.h"
#include "platform/app.h"
#include "platform/assets.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/scene_dressing.h"
#include "platform/time.h"
#include "support/LoopGame.h"
#include "support/ScratchFolder.h"
#include "support/UiDriver.h"
#include "transport/ActivePassageComponent.h"
#include "transport/TransportBodyController.h"
#include "transport/TransportComponent.h"
#include "ui/ScriptedInput.h"
#include "ui/UI.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

using GameSaves = Modules::Saves::Saves;
using Modules::UI::PanelIds;

namespace coreloop {

namespace fs = std::filesystem;
using loopgame::CurrentPanel;
using loopgame::SceneLoaded;
using loopgame::Shown;
using loopgame::TapScene;

IContinentUpgrade* Upgrade(ContinentComponent& continent, const std::string& id) {
    for (IContinentUpgrade* u : continent.ContinentDataController().ContinentUpgrades)
        if (u != nullptr && u->Id() == id) return u;
    return nullptr;
}

class CoreLoop : public loopgame::LoopGameTest {
protected:
    void SetUp() override {
        LoopGameTest::SetUp();
        Start();
    }
    ContinentComponent& Continent1() const { return *controller->Find("continent_1"); }
};

TEST_F(CoreLoop, EarnResetUpgradeAndEnterTheNextContinent) {
    using testsupport::AdvanceFrames;
    using testsupport::AdvanceSeconds;
    using testsupport::TapNode;
    ASSERT_TRUE(SceneLoaded("ContinentMap"));
    ASSERT_EQ(controller->Current(), &Continent1());
    ASSERT_EQ(CurrentPanel(), Modules::UI::ToInt(PanelIds::Main));

    // Earn: the passages deliver and the balance grows.
    const double before = Money();
    AdvanceSeconds(20.0f);
    EXPECT_GT(Money(), before);

    // A passage-wide upgrade by hold: one level at the press, then one per click interval.
    // Main's buttons are bound to the passage on screen.
    ASSERT_NE(PassagesManager::CurrentActivePassage(), nullptr);
    PassageComponent& shown = *PassagesManager::CurrentActivePassage()->GetPassageComponent();
    PassageTransportUpgradesData& capacity = *shown.GetGeneralUpgradeData("upgrade_capacity");
    const int capacityBefore = capacity.Upgrade.Level;
    const double beforeHold = Money();
    const platform::Vector2 button =
        testsupport::NodeCenter("Canvas/Main/PassageUpgradeSlots/Capacity");
    testsupport::PointerDown(button.x, button.y);
    AdvanceSeconds(0.5f);
    testsupport::PointerUp(button.x, button.y);
    EXPECT_GE(capacity.Upgrade.Level, capacityBefore + 3);
    EXPECT_LT(Money(), beforeHold);

    // The pier house for sale on the passage, bought with a tap on its price tag.
    const std::string houses = "PassagesManager/" + shown.Passage().Id + "/Houses/";
    ASSERT_TRUE(Shown(houses + "passage_house_pier/ForSale"));
    TapScene(houses + "passage_house_pier/ForSale");
    AdvanceFrames(2);
    ASSERT_TRUE(Shown(houses + "passage_house_pier/Bought"));

    // A vehicle from the pier screen: buying it returns to Main.
    TransportDataController& ferry = *shown.GetTransportDataById("ferry_2");
    ASSERT_EQ(ferry.CurrentLevel(), 0);
    auto openPier = [&] {
        if (CurrentPanel() == Modules::UI::ToInt(PanelIds::PassageHousePier)) return;
        TapScene(houses + "passage_house_pier/Bought");
        AdvanceFrames(2);
        ASSERT_EQ(CurrentPanel(), Modules::UI::ToInt(PanelIds::PassageHousePier));
    };
    openPier();
    TapNode("Canvas/PassageHousePier/Window/Item1/Buttons/Buy");
    AdvanceFrames(2);
    EXPECT_EQ(ferry.CurrentLevel(), 1);
    EXPECT_EQ(CurrentPanel(), Modules::UI::ToInt(PanelIds::Main));

    // Up to its first evolution, then evolved: the vehicle in the scene changes its body.
    for (int guard = 0; guard < 40 && !ferry.IsEvolve(); ++guard) {
        openPier();
        TapNode("Canvas/PassageHousePier/Window/Item1/Buttons/Upgrade");
        AdvanceFrames(1);
    }
    ASSERT_TRUE(ferry.IsEvolve());
    const int evolveFrom = ferry.CurrentLevel();
    auto vehicleBody = [&]() -> const platform::Template* {
        for (auto* body : PassagesManager::CurrentActivePassage()
                              ->gameObject()
                              .GetComponentsInChildren<TransportBodyController>(true)) {
            auto* vehicle = body->gameObject().GetComponent<TransportComponent>();
            if (vehicle != nullptr && vehicle->TransportData() == &ferry)
                return body->CurrentBodyPrefab();
        }
        return nullptr;
    };
    const platform::Template* bodyBefore = vehicleBody();
    ASSERT_NE(bodyBefore, nullptr) << "ferry_2 is not in the passage scene";
    openPier();
    // The step is taken on whichever face the item offers: the evolve button, or the upgrade
    // button that takes the evolve step itself.
    const std::string item = "Canvas/PassageHousePier/Window/Item1/Buttons/";
    const bool evolveFace = Shown(item + "Evolve");
    ASSERT_TRUE(evolveFace || Shown(item + "Upgrade"));
    TapNode(item + (evolveFace ? "Evolve" : "Upgrade"));
    AdvanceSeconds(0.6f);
    EXPECT_EQ(ferry.CurrentLevel(), evolveFrom + 1);
    EXPECT_NE(vehicleBody(), bodyBefore) << "the evolved vehicle kept its body";

    // The mechanic from the crew house: the passage-wide price drops.
    const double capacityPrice = capacity.Price();
    if (!Shown(houses + "passage_house_crew/Bought")) {
        TapScene(houses + "passage_house_crew/ForSale");
        AdvanceFrames(2);
    }
    ASSERT_TRUE(Shown(houses + "passage_house_crew/Bought"));
    if (CurrentPanel() != Modules::UI::ToInt(PanelIds::CrewScreen)) {
        if (CurrentPanel() != Modules::UI::ToInt(PanelIds::Main)) {
            Modules::UI::UI::Instance()->HideActive();
            AdvanceFrames(2);
        }
        TapScene(houses + "passage_house_crew/Bought");
        AdvanceFrames(2);
    }
    ASSERT_EQ(CurrentPanel(), Modules::UI::ToInt(PanelIds::CrewScreen));
    CrewMemberDataController& mechanic = *shown.GetCrewMemberDataById("crew_mechanic_id");
    ASSERT_EQ(mechanic.CurrentLevel(), 0);
    TapNode("Canvas/CrewScreen/Window/Crew3/Buttons/Buy");
    AdvanceFrames(2);
    EXPECT_EQ(mechanic.CurrentLevel(), 1);
    EXPECT_EQ(CurrentPanel(), Modules::UI::ToInt(PanelIds::CrewScreen));
    EXPECT_LT(capacity.Price(), capacityPrice);
    TapNode("Canvas/CrewScreen/Window/Close");
    AdvanceFrames(3);

    // Claim the level waiting in the save: level 20, and the reset pays for it.
    ASSERT_EQ(Continent1().Record().Level, 19);
    TapNode("Canvas/Main/TopBar/LevelBar/LevelButton");
    AdvanceFrames(2);
    ASSERT_EQ(CurrentPanel(), Modules::UI::ToInt(PanelIds::LvlUpPopup));
    TapNode("Canvas/LvlUpPopup/Window/Claim");
    AdvanceFrames(5);
    EXPECT_EQ(Continent1().Record().Level, 20);
    EXPECT_EQ(CurrentPanel(), Modules::UI::ToInt(PanelIds::Main));

    // The world map: the continent map goes, the cards show owned, buyable and locked.
    ASSERT_TRUE(Shown("Canvas/Main/WorldMapSlot/WorldMapButton"));
    TapNode("Canvas/Main/WorldMapSlot/WorldMapButton");
    AdvanceFrames(3);
    ASSERT_TRUE(SceneLoaded("WorldMap"));
    EXPECT_FALSE(SceneLoaded("ContinentMap"));
    EXPECT_EQ(controller->Current(), nullptr);
    EXPECT_TRUE(Shown("WorldMapCanvas/Cards/continent_1/Enter"));
    EXPECT_TRUE(Shown("WorldMapCanvas/Cards/continent_1/Header/Passages/Slot1/Marker"));
    EXPECT_FALSE(Shown("WorldMapCanvas/Cards/continent_1/Header/Passages/Slot2/Marker"));
    EXPECT_TRUE(Shown("WorldMapCanvas/Cards/continent_2/Buy/Active"));
    EXPECT_TRUE(Shown("WorldMapCanvas/Cards/continent_3/Locked"));

    // Reset continent_1 from its info panel: the first reset of the game pays 15.
    TapNode("WorldMapCanvas/Cards/continent_1/Enter");
    AdvanceFrames(2);
    ASSERT_EQ(CurrentPanel(), Modules::UI::ToInt(PanelIds::ContinentInfo));
    TapNode("Canvas/ContinentInfo/Window/Reset");
    AdvanceFrames(2);
    ASSERT_EQ(CurrentPanel(), Modules::UI::ToInt(PanelIds::ResetProgress));
    TapNode("Canvas/ResetProgress/Window/Reset");
    AdvanceSeconds(0.6f);
    EXPECT_EQ(GameSaves::Doubloon().Value(), 15.0);
    EXPECT_EQ(Continent1().Record().Level, 1);
    EXPECT_EQ(GameSaves::TotalResetsCount().Value(), 1);
    // The info panel comes back a second after the commit.
    AdvanceSeconds(1.2f);
    ASSERT_EQ(CurrentPanel(), Modules::UI::ToInt(PanelIds::ContinentInfo));

    // A continent upgrade for doubloons.
    IContinentUpgrade* income = Upgrade(Continent1(), "upgrade_income");
    ASSERT_NE(income, nullptr);
    const double price = income->Price();
    ASSERT_LE(price, 15.0);
    TapNode("Canvas/ContinentInfo/Window/Upgrades/Row0/Buy");
    AdvanceFrames(1);
    EXPECT_EQ(income->Level(), 2);
    EXPECT_EQ(GameSaves::Doubloon().Value(), 15.0 - price);
    TapNode("Canvas/ContinentInfo/Window/Close");
    AdvanceFrames(3);

    // continent_2 for money on its card, entered at once.
    const double moneyBefore = Money();
    const double continentPrice = controller->Settings().Find("continent_2")->Price();
    TapNode("WorldMapCanvas/Cards/continent_2/Buy");
    AdvanceFrames(3);
    ContinentComponent* second = controller->Find("continent_2");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(controller->Current(), second);
    EXPECT_TRUE(SceneLoaded("ContinentMap"));
    EXPECT_FALSE(SceneLoaded("WorldMap"));
    EXPECT_EQ(CurrentPanel(), Modules::UI::ToInt(PanelIds::Main));
    EXPECT_NEAR(Money(), moneyBefore - continentPrice, continentPrice * 1e-6);
    EXPECT_EQ(GameSaves::LastLocation().Value(), "continent_2");
    EXPECT_TRUE(fs::exists(dir + "/Continent_continent_2.dat"));
    EXPECT_EQ(Continent1().Record().Level, 1);
    EXPECT_EQ(Upgrade(Continent1(), "upgrade_income")->Level(), 2);

    // What the files hold agrees, without an autosave or a focus loss in between.
    auto stored = ContinentStores::Current().LoadContinent("Continent_continent_1");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->Level, 1);
}

} // namespace coreloop

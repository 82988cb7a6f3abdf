// The authored world-map scene in the running game: one card per continent of the settings, in
// their order, each with a marker for every passage its continent can hold; a start with two
// continents owned lands on the world map without the game screen, and the way back brings the
// continent map and the game screen.
#include "economy/ContinentComponent.h"
#include "economy/ContinentSettings.h"
#include "economy/world_map/WorldMap.h"
#include "economy/world_map/WorldMapContinentController.h"
#include "support/LoopGame.h"

#include <gtest/gtest.h>

#include <string>

namespace worldmapscenetest {

using loopgame::CurrentPanel;
using loopgame::SceneLoaded;
using loopgame::Shown;
using Modules::UI::PanelIds;

class WorldMapScene : public loopgame::LoopGameTest {};

TEST_F(WorldMapScene, OneCardPerContinentWithAMarkerPerPassage) {
    Start();
    testsupport::TapNode("Canvas/Main/WorldMapSlot/WorldMapButton");
    testsupport::AdvanceFrames(3);
    ASSERT_TRUE(SceneLoaded("WorldMap"));
    EXPECT_FALSE(Shown("Canvas/Main")) << "the game screen shows over the world map";

    const auto& settings = controller->Settings().ContinentsSettings();
    const auto& cards = WorldMap::WorldMapContinentControllers();
    ASSERT_EQ(cards.size(), settings.size());
    for (std::size_t i = 0; i < settings.size(); ++i) {
        WorldMapContinentController* card = cards[i].Get();
        ASSERT_NE(card, nullptr);
        const std::string& id = settings[i]->ContinentId();
        EXPECT_EQ(card->ContinentId(), id);
        EXPECT_EQ(card->Settings(), settings[i].get()) << id;
        EXPECT_GE(card->View().continentsTransforms.size(),
                  settings[i]->PassegesInContinentSettings().size())
            << id << " has passages without a marker";
    }
    // The loop set owns continent_1 with two bought passages: the first two markers show.
    const std::string markers = "WorldMapCanvas/Cards/continent_1/Header/Passages/Slot";
    EXPECT_TRUE(Shown(markers + "0/Marker"));
    EXPECT_TRUE(Shown(markers + "1/Marker"));
    EXPECT_FALSE(Shown(markers + "2/Marker"));
}

TEST_F(WorldMapScene, StartWithTwoContinentsShowsTheMapAloneThenGoesBack) {
    extraRecords = {loopgame::LOOP_FIXTURE + "/owned_continent_2/Continent_continent_2.json"};
    Start();
    ASSERT_TRUE(SceneLoaded("WorldMap"));
    EXPECT_FALSE(SceneLoaded("ContinentMap"));
    EXPECT_FALSE(Shown("Canvas/Main"));
    EXPECT_TRUE(Shown("WorldMapCanvas/Cards/continent_2/Enter"));
    EXPECT_TRUE(Shown("WorldMapCanvas/Cards/continent_3/Buy"));

    testsupport::TapNode("WorldMapCanvas/TopBar/Back");
    testsupport::AdvanceFrames(3);
    EXPECT_TRUE(SceneLoaded("ContinentMap"));
    EXPECT_FALSE(SceneLoaded("WorldMap"));
    ASSERT_NE(controller->Current(), nullptr);
    EXPECT_EQ(controller->Current()->Settings().ContinentId(), "continent_1");
    EXPECT_EQ(CurrentPanel(), Modules::UI::ToInt(PanelIds::Main));
    EXPECT_TRUE(Shown("Canvas/Main"));
}

} // namespace worldmapscenetest

// The houses a fresh player sees: until the pier screen has been closed once only passage_1
// shows its houses, whatever order the passage scenes start in and when a later passage is
// revealed mid-tutorial; afterwards, and on the next launch, every passage shows them.
#include "passages/MapGameHarness.h"

#include "passages/PassageHousesController.h"
#include "tutorial/HideHousesTutorial.h"
#include "tutorial/SendEventOnEnable.h"
#include "tutorial/TutorialEvents.h"

using maptest::MapGameTest;
using Modules::Saves::Saves;

namespace {

class HideHousesTutorialTest : public MapGameTest {
protected:
    static platform::Transform* Houses(const std::string& passageId) {
        ActivePassageComponent* scene = Scene(passageId);
        return scene ? scene->gameObject().transform().Find("Houses") : nullptr;
    }
    // The pier house stands for the passage's houses: it has data on every passage.
    static bool PierShown(const std::string& passageId) {
        platform::Transform* houses = Houses(passageId);
        if (houses == nullptr) return false;
        platform::Transform* pier = houses->Find("passage_house_pier");
        return pier != nullptr && pier->gameObject().activeSelf();
    }
    void RevealPassage3() {
        Runtime("passage_2").Passage().IsBought = true;
        Continent().CheckPassages();
        // The map builds the revealed passage's scene with its next build.
        ReloadMap();
        ASSERT_NE(Scene("passage_3"), nullptr);
    }
    void ExpectOnlyFirstShown(const char* when) {
        SCOPED_TRACE(when);
        EXPECT_TRUE(PierShown("passage_1"));
        EXPECT_FALSE(PierShown("passage_2"));
        EXPECT_FALSE(PierShown("passage_3"));
    }
    void ExpectAllShown(const char* when) {
        SCOPED_TRACE(when);
        for (const char* id : {"passage_1", "passage_2", "passage_3"}) EXPECT_TRUE(PierShown(id));
    }
};

TEST_F(HideHousesTutorialTest, EveryPassageTemplateHidesAllButTheTutorialPassage) {
    StartGame();
    RevealPassage3();
    for (const char* id : {"passage_1", "passage_2", "passage_3"}) {
        SCOPED_TRACE(id);
        platform::Transform* houses = Houses(id);
        ASSERT_NE(houses, nullptr);
        EXPECT_NE(houses->gameObject().GetComponent<Quavelo::HideHousesTutorial>(), nullptr);
    }
}

TEST_F(HideHousesTutorialTest, FirstPierHouseMarkerAnnouncesItsBoatWhileShown) {
    // Houses are bound (and their markers set) only once the pier screen has been closed.
    Saves::SetTutorialCompleted(TutorialID::CloseBoatHouse);
    std::vector<std::string> said;
    Quavelo::TutorialEvents::OnUpgradeButtonAvailable.Add(
        this, "said",
        [&said](const std::string& id, const bool& on) { said.push_back(id + (on ? "+" : "-")); });
    StartGame();
    for (const char* id : {"passage_1", "passage_2"}) {
        SCOPED_TRACE(id);
        platform::Transform* houses = Houses(id);
        ASSERT_NE(houses, nullptr);
        platform::Transform* marker =
            houses->Find("passage_house_pier")->Find("Notification")->Find("Marker");
        ASSERT_NE(marker, nullptr);
        auto* relay = marker->gameObject().GetComponent<Quavelo::SendEventOnEnable>();
        if (std::string(id) == "passage_2") {
            EXPECT_EQ(relay, nullptr) << "only the tutorial passage's template asks for it";
            continue;
        }
        ASSERT_NE(relay, nullptr);
        EXPECT_EQ(relay->ID(), "boat_1");
        said.clear();
        const bool shown = marker->gameObject().activeSelf();
        marker->gameObject().SetActive(!shown);
        marker->gameObject().SetActive(shown);
        EXPECT_EQ(said, (shown ? std::vector<std::string>{"boat_1-", "boat_1+"}
                               : std::vector<std::string>{"boat_1+", "boat_1-"}));
    }
    Quavelo::TutorialEvents::OnUpgradeButtonAvailable.Remove(this, "said");
}

TEST_F(HideHousesTutorialTest, OnlyPassageOneShowsHousesInEitherInitOrderUntilCloseBoatHouse) {
    StartGame();
    ExpectOnlyFirstShown("fresh map: passage_2 starts after passage_1");
    RevealPassage3();
    ExpectOnlyFirstShown("passage_3 revealed mid-tutorial");

    // The scenes' houses controllers started in either order: each init touches its own scene.
    const std::vector<std::vector<const char*>> orders = {{"passage_1", "passage_2", "passage_3"},
                                                          {"passage_3", "passage_2", "passage_1"}};
    for (const auto& order : orders) {
        SCOPED_TRACE(order.front());
        for (const char* id : order)
            Houses(id)->gameObject().GetComponent<PassageHousesController>()->Initialize(
                Runtime(id));
        ExpectOnlyFirstShown("after the inits");
    }
    // The continent's id (what the event used to carry) matches no passage.
    Quavelo::TutorialEvents::OnPassageHousesControllerInit.Raise("continent_1");
    ExpectOnlyFirstShown("a continent id");

    // The pier screen closed: CloseBoatHouse completes and shows every passage's houses.
    Saves::SetTutorialCompleted(TutorialID::CloseBoatHouse);
    Quavelo::TutorialEvents::OnShowHouses.Raise(true);
    ExpectAllShown("after CloseBoatHouse");
    Houses("passage_3")
        ->gameObject()
        .GetComponent<PassageHousesController>()
        ->Initialize(Runtime("passage_3"));
    ExpectAllShown("a later init");

    // The next launch builds the map with CloseBoatHouse completed.
    ReloadMap();
    ExpectAllShown("after a restart");
}

} // namespace

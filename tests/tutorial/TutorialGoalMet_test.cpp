// Tutorials whose goal the player reached before they started: each completes at once instead
// of pointing at a button that never comes back; with the goal not met it stays pending.
#include "passages/MapGameHarness.h"

#include "tutorial/TutorialController.h"
#include "tutorial/TutorialData.h"
#include "tutorial/TutorialEvents.h"
#include "tutorial/views/HudTutorials.h"
#include "tutorial/views/LocationTutorials.h"
#include "tutorial/views/WorldMapTutorials.h"
#include "ui/PanelIds.h"

#include <functional>

using maptest::MapGameTest;
using Modules::Saves::Saves;
using Quavelo::TutorialEvents;

namespace {

// Plays a table of cases inside one running game. Each row writes the saved state for its goal,
// builds a fresh holder with a controller and the matching tutorial component, raises the start
// event by hand and reads the completion back from the saves. The rows share that game and its
// saves, so each one sets again the flags it depends on.
class TutorialGoalMet : public MapGameTest {};

TEST_F(TutorialGoalMet, AStartWithTheGoalAlreadyMetCompletesAtOnce) {
    StartGame();
    struct Case {
        const char* what;
        TutorialID id;
        bool goalMet;
    };
    const Case cases[] = {
        {"swipe, passage_2 unbought", TutorialID::SwipeToTheNextLocation, false},
        {"swipe, passage_2 bought", TutorialID::SwipeToTheNextLocation, true},
        {"buy location 2, unbought", TutorialID::BuyLocation2, false},
        {"buy location 2, bought", TutorialID::BuyLocation2, true},
        {"world-map button, map closed", TutorialID::UnlockGlobalMapButton, false},
        {"world-map button, map open", TutorialID::UnlockGlobalMapButton, true},
        {"new continent, one owned", TutorialID::BuyNewMap, false},
        // Last: the second continent stays.
        {"new continent, two owned", TutorialID::BuyNewMap, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name(TutorialIDName(c.id));
        // Two rows share each id, so the completion is cleared first; the check at the end then
        // sees only what this row did.
        Saves::SetTutorialUnCompleted(name);
        Saves::SetTutorialUnlocked(c.id);
        // Both passage tutorials hang on the same flag of passage_2. It is written in each row, so
        // "buy location 2, unbought" takes back the purchase made by the swipe row before it.
        const bool passageGoal =
            c.id == TutorialID::SwipeToTheNextLocation || c.id == TutorialID::BuyLocation2;
        Runtime("passage_2").Passage().IsBought = passageGoal && c.goalMet;
        // The condition binds before the ?:, so the value is 1 in the "map open" row alone and 0
        // in the other seven.
        Saves::IsWorldMapAvailable().SetValue(
            c.id == TutorialID::UnlockGlobalMapButton && c.goalMet ? 1 : 0);
        if (c.id == TutorialID::BuyNewMap && c.goalMet) {
            for (const auto& s : controller->Settings().ContinentsSettings())
                if (s->ContinentId() == "continent_2") controller->CreateContinent(*s);
            ASSERT_EQ(ContinentsController::ActiveContinents().size(), 2u);
        }

        auto data = std::make_shared<Quavelo::TutorialData>();
        data->_tutorial.emplace_back();
        data->_tutorial.back()._tutorialID = c.id;
        auto* holder = platform::GameObject::Create("Tutorial");
        holder->AddComponent<Quavelo::TutorialController>(data, false);
        switch (c.id) {
        case TutorialID::SwipeToTheNextLocation:
            holder->AddComponent<Quavelo::SwipeTutorial>(
                Modules::UI::ToInt(Modules::UI::PanelIds::SwipeTutorialPanel), 3, "passage_2", "");
            break;
        case TutorialID::BuyLocation2:
            holder->AddComponent<Quavelo::BuyLocation2Tutorial>("passage_2", "");
            break;
        case TutorialID::BuyNewMap:
            holder->AddComponent<Quavelo::BuyNewMapTutorial>("continent_2", "");
            break;
        // Only UnlockGlobalMapButton reaches the default; another id in the table needs a case of
        // its own.
        default:
            holder->AddComponent<Quavelo::UnlockGlobalMapButtonTutorial>(nullptr, "continent_1",
                                                                         "");
            break;
        }
        engine->RunFrame();
        TutorialEvents::OnTutorialStart.Raise(c.id, 0.0f);
        engine->RunFrame();
        EXPECT_EQ(Saves::IsTutorialCompleted(c.id), c.goalMet);
        // The holder goes and a frame passes before the next row builds its own, so one row's
        // tutorial doesn't hear the next row's start event.
        platform::GameObject::Destroy(holder);
        engine->RunFrame();
    }
}

} // namespace

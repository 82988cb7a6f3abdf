// Tutorial components against the hub: the swipe popup measures a drag from its press (so a
// slow drag counts), and the pier screen's close completes CloseBoatHouse by any way out,
// including a start that comes after the screen already went.
#include "core/GameEvents.h"
#include "core/Saves.h"
#include "support/IdleGameHarness.h"
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialEvents.h"
#include "tutorial/views/HouseTutorials.h"
#include "tutorial/views/LocationTutorials.h"

#include <gtest/gtest.h>

using Modules::Saves::Saves;
using Quavelo::TutorialEvents;

namespace {
using TutorialComponents = idletest::IdleTest;

platform::ui::PointerEventData Drag(float pressX, float nowX) {
    platform::ui::PointerEventData d;
    d.pressPosition = {pressX, 500.0f};
    d.position = {nowX, 500.0f};
    d.delta = {-20.0f, 0.0f}; // each event alone is a slow step
    return d;
}
} // namespace

TEST_F(TutorialComponents, SwipePopupGoesOnALeftwardDragMeasuredFromThePress) {
    StartGame(false);
    struct Case {
        const char* what;
        float pressX, nowX;
        bool gone;
    };
    const Case cases[] = {
        {"400 px left in slow steps", 600.0f, 200.0f, true},
        {"40 px left", 600.0f, 560.0f, true},
        {"20 px left", 600.0f, 580.0f, false},
        {"400 px right", 200.0f, 600.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* popup = platform::GameObject::Create("SwipeTutorialPanel");
        popup->AddComponent<Quavelo::SwipeTutorialPanel>();
        game->Frames(1);
        TutorialEvents::OnScreenDragged.Raise(Drag(c.pressX, c.nowX));
        EXPECT_EQ(popup->IsDestroyRequested(), c.gone);
        if (!c.gone) platform::GameObject::Destroy(popup);
        game->Frames(1);
    }
}

TEST_F(TutorialComponents, CloseBoatHouseCompletesOnAnyCloseAndWhenTheScreenIsAlreadyGone) {
    StartGame(false);
    auto data = std::make_shared<Quavelo::TutorialData>();
    for (TutorialID id : {TutorialID::StartGame, TutorialID::CloseBoatHouse}) {
        data->_tutorial.emplace_back();
        data->_tutorial.back()._tutorialID = id;
    }
    auto* holder = platform::GameObject::Create("Tutorial");
    holder->AddComponent<Quavelo::TutorialController>(data, false);
    holder->AddComponent<Quavelo::CloseBoatHouseTutorial>("");
    game->Frames(1);

    // Locked: a close is just a close.
    TutorialEvents::OnPanelClosed.Raise();
    EXPECT_FALSE(Saves::IsTutorialCompleted(TutorialID::CloseBoatHouse));

    // Started with no pier screen up (the upgrade's follow-up closed it first): done at once.
    int shown = 0;
    TutorialEvents::OnShowHouses.Add(this, "houses", [&shown](const bool& s) { shown += s; });
    TutorialEvents::OnTutorialStart.Raise(TutorialID::CloseBoatHouse, 0.0f);
    EXPECT_TRUE(Saves::IsTutorialCompleted(TutorialID::CloseBoatHouse));
    EXPECT_EQ(shown, 1);
    TutorialEvents::OnPanelClosed.Raise();
    EXPECT_EQ(shown, 1) << "a later close does nothing more";
    TutorialEvents::OnShowHouses.Remove(this, "houses");
}

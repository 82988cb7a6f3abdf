// Tutorial components against the hub: the swipe popup measures a drag from its press (so a
// slow drag counts), the pier screen's close completes CloseBoatHouse by any way out,
// including a start that comes after the screen already went; the relays announce each state
// change once; the upgrade-button and new-continent hints wait their delay and complete once.
#include "core/GameEvents.h"
#include "core/Saves.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "support/IdleGameHarness.h"
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialEvents.h"
#include "tutorial/views/HouseTutorials.h"
#include "tutorial/views/HudTutorials.h"
#include "tutorial/views/LocationTutorials.h"
#include "tutorial/views/TutorialPointer.h"
#include "tutorial/views/TutorialRelays.h"
#include "tutorial/views/WorldMapTutorials.h"
#include "ui/SettingsPanel.h"

#include <gtest/gtest.h>

using Modules::Saves::Saves;
using Quavelo::TutorialEvents;

namespace {
using TutorialComponents = idletest::IdleTest;

// Builds an event whose two measures of movement can disagree. The delta is 20 px left whatever
// the arguments, so Drag(200, 600) reports a leftward step while the pointer is 400 px right of
// its press. A popup that judged by delta would answer every case the same way.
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
    // The distance left is pressX - nowX: 600 - 560 = 40 closes the popup and 600 - 580 = 20 does
    // not, which puts the limit somewhere between them. 200 - 600 = -400 is a drag to the right
    // and must not count by its size.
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
        // The new popup gets a frame to start in before the drag is raised.
        game->Frames(1);
        TutorialEvents::OnScreenDragged.Raise(Drag(c.pressX, c.nowX));
        EXPECT_EQ(popup->IsDestroyRequested(), c.gone);
        // A popup that stayed would also hear the next case's drag, so it is removed here and the
        // frame below carries the removal out.
        if (!c.gone) platform::GameObject::Destroy(popup);
        game->Frames(1);
    }
}

TEST_F(TutorialComponents, CloseBoatHouseCompletesOnAnyCloseAndWhenTheScreenIsAlreadyGone) {
    StartGame(false);
    auto data = std::make_shared<Quavelo::TutorialData>();
    // Neither entry is made active, so CloseBoatHouse stays locked until the test raises its start
    // by hand.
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
    // Adding the bool counts only requests to show: true adds 1 and false adds 0.
    TutorialEvents::OnShowHouses.Add(this, "houses", [&shown](const bool& s) { shown += s; });
    // No close is raised between this start and the checks, and no frame runs, so the completion
    // has to come from the start itself, at once.
    TutorialEvents::OnTutorialStart.Raise(TutorialID::CloseBoatHouse, 0.0f);
    EXPECT_TRUE(Saves::IsTutorialCompleted(TutorialID::CloseBoatHouse));
    EXPECT_EQ(shown, 1);
    TutorialEvents::OnPanelClosed.Raise();
    EXPECT_EQ(shown, 1) << "a later close does nothing more";
    // The listener holds a reference to a local variable, so it has to be gone before the test
    // returns.
    TutorialEvents::OnShowHouses.Remove(this, "houses");
}

namespace {
// A controller over `ids` (none active), so completions are stored as in the game.
platform::GameObject* MakeController(std::initializer_list<TutorialID> ids) {
    auto data = std::make_shared<Quavelo::TutorialData>();
    for (TutorialID id : ids) {
        data->_tutorial.emplace_back();
        data->_tutorial.back()._tutorialID = id;
    }
    auto* holder = platform::GameObject::Create("Tutorial");
    holder->AddComponent<Quavelo::TutorialController>(data, false);
    return holder;
}
// A stand-in game canvas for the hands, with a target node on it.
void MakeCanvas() {
    // The hints find their target by the path "ui:Canvas/Target", so these two object names and
    // their nesting must match that string.
    auto* canvas = platform::GameObject::Create("Canvas");
    canvas->AddComponent<platform::ui::RectTransform>()->SetSizeDelta({1080.0f, 1920.0f});
    auto* target = platform::GameObject::Create("Target", canvas->transform());
    target->AddComponent<platform::ui::RectTransform>()->SetSizeDelta({200.0f, 100.0f});
}
} // namespace

TEST_F(TutorialComponents, RelaysAnnounceEachStateChangeOnce) {
    StartGame(false);
    std::vector<std::string> said;
    TutorialEvents::OnUpgradeButtonAvailable.Add(
        this, "said",
        [&said](const std::string& id, const bool& on) { said.push_back(id + (on ? "+" : "-")); });
    TutorialEvents::OnChangeUpgradeButtonsVisibility.Add(
        this, "said", [&said](const bool& on) { said.push_back(on ? "buttons+" : "buttons-"); });

    // Both relays sit on one object, so each switch produces a pair of entries in the order the
    // components were added. The first pair comes from adding them to an object that is already
    // active, without a frame in between.
    auto* marker = platform::GameObject::Create("Notification");
    marker->AddComponent<Quavelo::SendEventOnEnable>("boat_1");
    marker->AddComponent<Quavelo::UpgradeButtonTutorialEvent>();
    EXPECT_EQ(said, (std::vector<std::string>{"boat_1+", "buttons+"}));
    marker->SetActive(false);
    marker->SetActive(true);
    marker->SetActive(false);
    // The marker is already inactive here. The frame lets the destroy finish, so that a second
    // "off" from it would show up in the list.
    platform::GameObject::Destroy(marker);
    game->Frames(1);
    EXPECT_EQ(said, (std::vector<std::string>{"boat_1+", "buttons+", "boat_1-", "buttons-",
                                              "boat_1+", "buttons+", "boat_1-", "buttons-"}))
        << "a destroy after the disable says nothing more";
    TutorialEvents::OnUpgradeButtonAvailable.Remove(this, "said");
    TutorialEvents::OnChangeUpgradeButtonsVisibility.Remove(this, "said");
}

TEST_F(TutorialComponents, CloseRelayAndPointerRelayPassTheirInputOn) {
    StartGame(false);
    int closed = 0;
    TutorialEvents::OnPanelClosed.Add(this, "closed", [&closed] { ++closed; });
    auto* close = platform::GameObject::Create("Close");
    auto* button = close->AddComponent<platform::ui::Button>();
    close->AddComponent<Quavelo::SendClosePanelEvent>(button);
    button->onClick.Raise();
    EXPECT_EQ(closed, 1);
    // The button shares the object with the relay, but the click is raised directly on onClick and
    // doesn't depend on the button being active. Silence therefore has to come from the relay.
    close->SetActive(false);
    button->onClick.Raise();
    EXPECT_EQ(closed, 1) << "a switched-off relay is silent";
    TutorialEvents::OnPanelClosed.Remove(this, "closed");

    auto* handler =
        platform::GameObject::Create("Pointer")->AddComponent<Quavelo::PointerHandler>();
    std::string heard;
    handler->PointerDown.Add(this, "d", [&heard](const platform::ui::PointerEventData& d) {
        heard += "down@" + std::to_string(static_cast<int>(d.position.x)) + " ";
    });
    handler->PointerUp.Add(this, "u",
                           [&heard](const platform::ui::PointerEventData&) { heard += "up "; });
    handler->Drag.Add(this, "g",
                      [&heard](const platform::ui::PointerEventData&) { heard += "drag "; });
    platform::ui::PointerEventData data;
    data.position = {42.0f, 7.0f};
    // The handler is called directly, in the order of a real gesture. The shared string records
    // order as well as arrival, and the 42 shows that the event data came through.
    handler->OnPointerDown(data);
    handler->OnDrag(data);
    handler->OnPointerUp(data);
    EXPECT_EQ(heard, "down@42 drag up ");
}

TEST_F(TutorialComponents, DevelopmentObjectsStayOffOutsideDevelopmentRuns) {
    StartGame(false);
    // Dev mode is global to the process, so it is set for each pass and put back to false after
    // the loop for the tests that follow.
    for (bool dev : {false, true}) {
        SCOPED_TRACE(dev ? "--dev" : "a player's run");
        Quavelo::SettingsPanel::SetDevMode(dev);
        auto* o = platform::GameObject::Create("DevOnly");
        o->AddComponent<Quavelo::DevelopmentBuildOnly>();
        game->Frames(1);
        EXPECT_EQ(o->activeSelf(), dev);
        // Hiding the object once at its start would not be enough: in a player's run it must also
        // go off again whenever something else activates it.
        o->SetActive(true);
        EXPECT_EQ(o->activeSelf(), dev) << "switched on again";
        platform::GameObject::Destroy(o);
    }
    Quavelo::SettingsPanel::SetDevMode(false);
}

TEST_F(TutorialComponents, FreeGiftButtonIsPressableWithoutItsVideoMark) {
    StartGame(false);
    auto* free = platform::GameObject::Create("FreeX5");
    auto* button = free->AddComponent<platform::ui::Button>();
    // The button starts unpressable with its icon showing, the reverse of what the component
    // should bring about, so neither check can pass by default.
    button->SetInteractable(false);
    auto* icon = platform::GameObject::Create("Icon", free->transform());
    free->AddComponent<Quavelo::LevelUpActivateAdsButtonTutorial>(button, icon);
    game->Frames(1);
    EXPECT_TRUE(button->interactable());
    EXPECT_FALSE(icon->activeSelf());
    // Deactivating the button must undo the change to the icon, otherwise the mark would still be
    // missing when the button is next used without the tutorial.
    free->SetActive(false);
    EXPECT_TRUE(icon->activeSelf()) << "the mark is back once the button goes";
}

TEST_F(TutorialComponents, UpgradeButtonHintWaitsItsDelayAndTheFirstUpgradeCompletes) {
    StartGame(false);
    MakeCanvas();
    MakeController({TutorialID::StartGame, TutorialID::ButtonUpgrade});
    auto* holder = platform::GameObject::Create("UpgradeHint");
    auto* tutorial = holder->AddComponent<Quavelo::UpgradeBoatTutorial>(TutorialID::ButtonUpgrade,
                                                                        "ui:Canvas/Target");
    game->Frames(1);
    // The hand exists even while the tutorial is locked and is merely not shown. The later lines
    // dereference it, hence the assert.
    ASSERT_NE(tutorial->Hand(), nullptr);
    EXPECT_FALSE(tutorial->Hand()->IsShown()) << "locked";

    // The delay is one second. 30 frames must fall short of it and 30 + 40 = 70 must pass it, so
    // the test relies on a frame lasting between 1/70 and 1/30 of a second.
    TutorialEvents::OnTutorialStart.Raise(TutorialID::ButtonUpgrade, 1.0f);
    game->Frames(30);
    EXPECT_FALSE(tutorial->Hand()->IsShown()) << "within the delay";
    game->Frames(40);
    EXPECT_TRUE(tutorial->Hand()->IsShown());

    int completions = 0;
    TutorialEvents::OnTutorialComplete.Add(this, "n",
                                           [&completions](const TutorialID&) { ++completions; });
    // Two upgrades arrive with no frame between them. The second must find the tutorial completed
    // already, or it would be reported twice.
    TutorialEvents::OnUpgradeButton.Raise();
    TutorialEvents::OnUpgradeButton.Raise();
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(Saves::IsTutorialCompleted(TutorialID::ButtonUpgrade));
    EXPECT_FALSE(tutorial->Hand()->IsShown());
    TutorialEvents::OnTutorialComplete.Remove(this, "n");
}

TEST_F(TutorialComponents, NewContinentHintFollowsTheMoneyAndAnyPurchaseCompletes) {
    StartGame(false);
    MakeCanvas();
    MakeController({TutorialID::StartGame, TutorialID::BuyNewMap});
    // The unlock is in the save before the hint is created, and the test raises no start event, so
    // the hint has to pick its state up from there.
    Saves::SetTutorialUnlocked(TutorialID::BuyNewMap);
    // With no money, 90 frames without a hand show that the price holds it back and not the delay.
    game->controller->WorldInfo().SetMoney(0.0);
    auto* holder = platform::GameObject::Create("Card");
    auto* tutorial =
        holder->AddComponent<Quavelo::BuyNewMapTutorial>("continent_2", "ui:Canvas/Target");
    game->Frames(90);
    ASSERT_NE(tutorial->Hand(), nullptr);
    EXPECT_FALSE(tutorial->Hand()->IsShown()) << "no money for it";

    GlobalInfo::OnWorldMoneyChanged.Raise(0.0);
    // The balance is written before the event is raised, here and below, so a listener sees the
    // same amount whether it reads the wallet or the argument.
    game->controller->WorldInfo().SetMoney(1e15);
    GlobalInfo::OnWorldMoneyChanged.Raise(1e15);
    game->Frames(90);
    EXPECT_TRUE(tutorial->Hand()->IsShown()) << "affordable, after the delay";
    game->controller->WorldInfo().SetMoney(0.0);
    // Showing the hand takes frames, but hiding it may not: the check follows the event directly.
    GlobalInfo::OnWorldMoneyChanged.Raise(0.0);
    EXPECT_FALSE(tutorial->Hand()->IsShown()) << "unaffordable again";

    // Money is back at zero and the hand is hidden, so completion by a purchase must not depend on
    // the hint being visible.
    GameEvents::OnContinentBought.Raise(std::string("continent_3"));
    GameEvents::OnContinentBought.Raise(std::string("continent_2"));
    EXPECT_TRUE(Saves::IsTutorialCompleted(TutorialID::BuyNewMap));
    EXPECT_FALSE(tutorial->Hand()->IsShown());
}

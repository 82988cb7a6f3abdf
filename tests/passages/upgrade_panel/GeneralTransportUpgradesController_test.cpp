// The passage-wide buttons follow the current passage: unbound and hidden without one, shown
// when it is bought, rebound on a swipe, and let go when the passage runtime is destroyed.
#include "passages/PassagesManager.h"
#include "passages/UpgradeWorld.h"
#include "transport/ActivePassageComponent.h"

using GeneralUpgrades = upgradetest::UpgradeWorld;

// Moves the controller between passages and reads two separate facts from each button: whether its
// object is active and whether a data line is bound to it. The two can differ, since an unbought
// passage is bound but hidden. Passages are changed directly on the controller, through the
// fixture's helpers, or through PassagesManager, which the controller must follow unaided. The
// video offer is kept on the passage itself, so its timing is read from there.
TEST_F(GeneralUpgrades, ButtonsShowExactlyWhileABoughtPassageIsBound) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; each gets the
        // fixture as its argument.
        void (*act)(GeneralUpgrades&);
        bool shown;
        bool bound;
    };
    const Case cases[] = {
        {"no current passage", [](GeneralUpgrades& w) { w.controller->SetCurrentPassage(nullptr); },
         false, false},
        {"unbought passage",
         [](GeneralUpgrades& w) {
             w.Passage(1).Passage().IsBought = false;
             w.controller->SetCurrentPassage(&w.Passage(1));
         },
         false, true},
        {"swipe to a bought passage", [](GeneralUpgrades& w) { w.SwitchTo(1); }, true, true},
        {"continent reset destroys the runtime", [](GeneralUpgrades& w) { w.ResetContinent(); },
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases change ownership or destroy the runtime, so each one starts from a new game.
        FreshGame();
        c.act(*this);
        game->Frames(1);
        for (auto& v : views) {
            EXPECT_EQ(v.button->gameObject().activeSelf(), c.shown);
            EXPECT_EQ(v.button->Data() != nullptr, c.bound);
        }
    }
}

TEST_F(GeneralUpgrades, BuyingTheBoundPassageShowsTheButtons) {
    Passage(1).Passage().IsBought = false;
    controller->SetCurrentPassage(&Passage(1));
    // Checked first, so that the later check proves a change and not a state that was there all
    // along.
    ASSERT_FALSE(views[0].button->gameObject().activeSelf());
    Money().SetMoney(1e6);
    // No frame runs and the controller is not called after the purchase, so the buttons have to
    // react to the purchase itself.
    ASSERT_TRUE(Passage(1).Buy());
    for (auto& v : views) EXPECT_TRUE(v.button->gameObject().activeSelf());
}

TEST_F(GeneralUpgrades, VideoTakenClearsTheOfferAndANewOneWaitsThreeSeconds) {
    Money().SetMoney(0.0);
    controller->RefreshAll();
    game->Seconds(3.1);
    ASSERT_NE(Passage().VideoPassageTransportUpgrade, nullptr);
    UpgradeButton::OnVideoUpgradeTaken.Raise();
    EXPECT_EQ(Passage().VideoPassageTransportUpgrade, nullptr);
    for (auto& v : views) EXPECT_FALSE(v.button->IsVideoUpgrade());
    // The wait starts again when the video is taken: 2.5 s is still too early, and the further 0.6
    // s brings the total to 3.1 s.
    game->Seconds(2.5);
    EXPECT_EQ(Passage().VideoPassageTransportUpgrade, nullptr);
    game->Seconds(0.6);
    EXPECT_NE(Passage().VideoPassageTransportUpgrade, nullptr);
}

// The buttons follow the passages manager's current passage by themselves; when the map goes
// (no current passage) they unbind and hide.
TEST_F(GeneralUpgrades, FollowsThePassageOnScreen) {
    // Ownership is set before the switch because an unbought passage would bind but stay hidden.
    Passage(1).Passage().IsBought = true;
    auto* second =
        platform::GameObject::Create("SecondScene")->AddComponent<ActivePassageComponent>();
    second->SetPassageComponent(&Passage(1));
    PassagesManager::SetCurrentActivePassage(second);
    game->Frames(1);
    EXPECT_EQ(controller->CurrentPassage(), &Passage(1));
    for (auto& v : views) {
        // Compared by pointer: each button must hold the new passage's own line for its id, not
        // merely some line.
        EXPECT_EQ(v.button->Data(), Passage(1).GetGeneralUpgradeData(v.button->UpgradeId()));
        EXPECT_TRUE(v.button->gameObject().activeSelf());
    }
    PassagesManager::SetCurrentActivePassage(nullptr);
    game->Frames(1);
    EXPECT_EQ(controller->CurrentPassage(), nullptr);
    for (auto& v : views) {
        EXPECT_EQ(v.button->Data(), nullptr);
        EXPECT_FALSE(v.button->gameObject().activeSelf());
    }
    // Re-enabled later without a map, it stays unbound.
    controller->gameObject().SetActive(false);
    controller->gameObject().SetActive(true);
    for (auto& v : views) EXPECT_EQ(v.button->Data(), nullptr);
    // The test made this scene object itself, so it also removes it, after the manager has stopped
    // pointing at it.
    platform::GameObject::Destroy(&second->gameObject());
}

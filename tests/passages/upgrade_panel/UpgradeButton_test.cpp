// The passage-wide upgrade buttons driven by synthetic pointers: taps, holds, the cap, labels,
// the free-video offer, and purchases whose target goes away while the finger is down.
#include "core/Saves.h"
#include "passages/UpgradeWorld.h"
#include "ui/ButtonBouncer.h"
#include "ui/UiAnimator.h"

using Modules::Saves::Saves;
using upgradetest::ButtonView;
using upgradetest::UpgradeWorld;
using UpgradeButtonTest = UpgradeWorld;

namespace {
// Sends taps, presses and releases to button nodes by their path, then reads the result from the
// upgrade line's level, the money and the view's texts and objects. Holds, the wait for an offer
// and the video's outcome are reached by stepping the game's frames or seconds. Where a test
// writes a level straight into the data, it calls RefreshAll before touching the button, because
// no purchase has announced the change. Most cases check level and money together, so that neither
// can move without the other.
constexpr const char* INCOME = "upgrade_income";
constexpr const char* CAPACITY = "upgrade_capacity";
} // namespace

TEST_F(UpgradeButtonTest, TapBuysOneLevelAndIsNoScreenTap) {
    // 15 covers the first price of 10 and leaves 5, which is short of the next price of 20; that
    // is why the marker goes out and the second tap fails.
    Money().SetMoney(15.0);
    ASSERT_EQ(Level(INCOME), 1);
    EXPECT_EQ(View(INCOME).level->text(), "LVL 1");
    EXPECT_EQ(View(INCOME).price->text(), "$ 10.00");
    EXPECT_TRUE(View(INCOME).marker->activeSelf());
    testsupport::TapNode(PathOf(INCOME));
    EXPECT_EQ(Level(INCOME), 2);
    EXPECT_DOUBLE_EQ(Money().Money(), 5.0);
    EXPECT_EQ(View(INCOME).level->text(), "LVL 2");
    EXPECT_EQ(View(INCOME).price->text(), "$ 20.00");
    EXPECT_FALSE(View(INCOME).marker->activeSelf());
    // The press lands on a button, so it must not be counted as a tap on the screen as well.
    EXPECT_EQ(taps, 0);
    // Short of money, a tap changes nothing.
    testsupport::TapNode(PathOf(INCOME));
    EXPECT_EQ(Level(INCOME), 2);
    EXPECT_DOUBLE_EQ(Money().Money(), 5.0);
}

TEST_F(UpgradeButtonTest, HoldBuysOnceThenOncePerInterval) {
    struct Case {
        const char* name;
        double money;
        int startLevel;
        // With ample money the press takes level 1 to 2 and the one-second hold adds four more,
        // giving 6. With 70 the prices 10, 20 and 40 are paid and the hold ends at 4. From level 8
        // there is room for two levels below the cap of 10.
        int expectedLevel;
    };
    // Prices from level 1: 10, 20, 40, 80, 160 ... (cap 10).
    const Case cases[] = {
        {"money for all", 1e9, 1, 6},
        {"stops at the money", 10 + 20 + 40, 1, 4},
        {"stops at the cap", 1e9, 8, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Line(INCOME).Upgrade.Level = c.startLevel;
        Money().SetMoney(c.money);
        controller->RefreshAll();
        // 1/64 is exact in binary floating point, so 64 frames add up to exactly one second and no
        // interval is lost to rounding.
        game->backend->step = 1.0 / 64.0;
        Press(INCOME);
        EXPECT_EQ(Level(INCOME), c.startLevel + 1) << "one level at once";
        game->Frames(64, 1.0 / 64.0);
        EXPECT_EQ(Level(INCOME), c.expectedLevel);
        Release(INCOME);
        // Read after the release, so the next 64 frames would show any purchase made with the
        // finger already up.
        const int after = Level(INCOME);
        game->Frames(64, 1.0 / 64.0);
        EXPECT_EQ(Level(INCOME), after) << "release stops the hold";
        EXPECT_GE(Money().Money(), 0.0);
    }
}

TEST_F(UpgradeButtonTest, AtOrAboveTheCapShowsMaxAndNeverCharges) {
    struct Case {
        int level;
        const char* label;
        bool marker;
        int levelAfterTap;
    };
    // Read from the settings, so the cases just below, at and above the cap stay right if the cap
    // changes.
    const int M = Line(INCOME).Settings._maxLevel;
    const Case cases[] = {
        {M - 1, nullptr, true, M},
        {M, "MAX", false, M},
        {M + 2, "MAX", false, M + 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Line(INCOME).Upgrade.Level = c.level;
        Money().SetMoney(1e9);
        controller->RefreshAll();
        // A null label stands for an ordinary price. rfind with position 0 can match only at the
        // start of the text, so it checks the "$ " prefix without fixing the amount.
        if (c.label != nullptr)
            EXPECT_EQ(View(INCOME).price->text(), c.label);
        else
            EXPECT_EQ(View(INCOME).price->text().rfind("$ ", 0), 0u);
        EXPECT_EQ(View(INCOME).marker->activeSelf(), c.marker);
        const double before = Money().Money();
        // Read before the tap, because a purchase moves the line on to its next price.
        const double price = Line(INCOME).Price();
        testsupport::TapNode(PathOf(INCOME));
        EXPECT_EQ(Level(INCOME), c.levelAfterTap);
        // Money may fall only when the level rises: the case one below the cap pays one price, the
        // other two pay nothing.
        EXPECT_DOUBLE_EQ(Money().Money(), c.levelAfterTap > c.level ? before - price : before);
    }
}

TEST_F(UpgradeButtonTest, FreeLabelWhileFreeUpgradesRemain) {
    // One remaining free upgrade is enough to replace the price in the label.
    Saves::FreeUpgradesCount().SetValue(1);
    controller->RefreshAll();
    EXPECT_EQ(View(INCOME).price->text(), "FREE");
}

TEST_F(UpgradeButtonTest, UnaffordableButtonBecomesFreeVideoOfferAfterThreeSeconds) {
    struct Case {
        QuaveloAdvertising::VideoOutcome outcome;
        int levelGain;
    };
    const Case cases[] = {{QuaveloAdvertising::VideoOutcome::Grant, 1},
                          {QuaveloAdvertising::VideoOutcome::Fail, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.outcome));
        QuaveloAdvertising::AdvertisingManager::SetOutcome(c.outcome);
        // Clears the offer left by the previous case, so that the three-second wait is measured
        // afresh.
        Passage().VideoPassageTransportUpgrade = nullptr;
        Money().SetMoney(0.0);
        controller->RefreshAll();
        // 2.9 s and then 0.2 s more put the two checks on either side of the three-second mark.
        game->Seconds(2.9);
        for (auto& v : views) EXPECT_FALSE(v.button->IsVideoUpgrade());
        game->Seconds(0.2);
        UpgradeButton* offered = nullptr;
        // Which button gets the offer is left open, so the test searches for it and works with
        // whichever one it finds.
        for (auto& v : views)
            if (v.button->IsVideoUpgrade()) offered = v.button;
        ASSERT_NE(offered, nullptr);
        ButtonView& v = View(offered->UpgradeId().c_str());
        EXPECT_TRUE(v.videoRoot->activeSelf());
        EXPECT_FALSE(v.priceRoot->activeSelf());
        EXPECT_TRUE(v.marker->activeSelf());
        const int before = offered->Data()->Upgrade.Level;
        testsupport::TapNode(PathOf(offered->UpgradeId().c_str()));
        // The outcome need not arrive within the tap, so a few frames pass before the level is
        // read.
        game->Frames(6);
        EXPECT_EQ(offered->Data()->Upgrade.Level, before + c.levelGain);
        // Holds for both outcomes: a granted video gives the level for nothing, and a failed one
        // costs nothing.
        EXPECT_DOUBLE_EQ(Money().Money(), 0.0);
    }
}

TEST_F(UpgradeButtonTest, MoneyCoveringTheOfferWithdrawsIt) {
    Money().SetMoney(0.0);
    controller->RefreshAll();
    game->Seconds(3.1);
    UpgradeButton* offered = nullptr;
    for (auto& v : views)
        if (v.button->IsVideoUpgrade()) offered = v.button;
    ASSERT_NE(offered, nullptr);
    Money().SetMoney(1e6);
    // No frame or refresh comes between the money change and this check, so the change itself must
    // withdraw the offer, from the button and from the passage.
    EXPECT_FALSE(offered->IsVideoUpgrade());
    EXPECT_EQ(Passage().VideoPassageTransportUpgrade, nullptr);
}

// Whatever takes the button's target away while the finger is down, the hold stops buying.
TEST_F(UpgradeButtonTest, HoldStopsWhenItsTargetGoesAway) {
    struct Case {
        const char* name;
        void (*act)(UpgradeWorld&);
    };
    const Case cases[] = {
        {"Main hidden", [](UpgradeWorld& w) { w.Node("Canvas/Main")->SetActive(false); }},
        {"next passage", [](UpgradeWorld& w) { w.SwitchTo(1); }},
        {"continent reset", [](UpgradeWorld& w) { w.ResetContinent(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshGame();
        Money().SetMoney(1e9);
        controller->RefreshAll();
        Press(INCOME);
        const int level = Level(INCOME);
        // Levels of every active passage, taken after the press has bought its level and before
        // the target goes away. The passage swiped to is covered too, so the hold may not carry
        // over to it.
        std::vector<int> levels;
        for (std::size_t i = 0; i < game->Continent().ActivePassages().size(); ++i)
            levels.push_back(Level(INCOME, i));
        c.act(*this);
        // Read after the act, so money changed by the act itself is not mistaken for a purchase.
        const double money = Money().Money();
        game->Seconds(5.0);
        EXPECT_DOUBLE_EQ(Money().Money(), money) << "nothing charged";
        // A reset puts the lines back to level 1; otherwise the snapshot must still hold. The
        // snapshot is indexed only in the cases without a reset, so a different number of passages
        // after a reset cannot read past its end.
        for (std::size_t i = 0; i < game->Continent().ActivePassages().size(); ++i)
            EXPECT_EQ(Level(INCOME, i), std::string(c.name) == "continent reset" ? 1 : levels[i]);
        (void)level;
    }
}

TEST_F(UpgradeButtonTest, VideoGrantAfterResetLevelsNothing) {
    Money().SetMoney(0.0);
    controller->RefreshAll();
    game->Seconds(3.1);
    UpgradeButton* offered = nullptr;
    for (auto& v : views)
        if (v.button->IsVideoUpgrade()) offered = v.button;
    ASSERT_NE(offered, nullptr);
    // A copy, so the same button can still be addressed by id once the reset has happened.
    const std::string id = offered->UpgradeId();
    // The tap's down requests the video; the reset lands before the grant.
    Press(id.c_str());
    ResetContinent();
    Release(id.c_str());
    // Longer than the six frames in which the other video test expects its grant, so a late grant
    // would show here.
    game->Frames(8);
    for (PassageComponent* p : game->Continent().ActivePassages())
        for (const auto& line : p->GeneralUpgradesDatas()) EXPECT_EQ(line->Upgrade.Level, 1);
    EXPECT_DOUBLE_EQ(Money().Money(), 0.0);
}

TEST_F(UpgradeButtonTest, RebindDropsTheOldLinesSubscription) {
    ASSERT_GE(game->Continent().ActivePassages().size(), 2u);
    Passage(1).Passage().IsBought = true;
    auto& first = Line(INCOME, 0);
    const std::size_t before = first.OnUpgraded.Count();
    SwitchTo(1);
    // The line may have other subscribers, so the check asks for fewer than before and not for
    // zero.
    EXPECT_LT(first.OnUpgraded.Count(), before);
    EXPECT_EQ(View(INCOME).button->Data(), &Line(INCOME, 1));
}

TEST_F(UpgradeButtonTest, BouncerOnTheButtonBouncesOncePerBoughtLevel) {
    // The button is a bounce button, so the game's ButtonBouncer finds it on its object.
    platform::GameObject& object = View(INCOME).button->gameObject();
    ASSERT_EQ(object.GetComponent<IBounceButton>(), View(INCOME).button);
    auto* animator = object.AddComponent<UiAnimator>();
    // The animator is added first because the bouncer is constructed with a pointer to it.
    object.AddComponent<ButtonBouncer>(animator, "Bounce");
    // 35 pays for 10 and 20 and leaves 5, short of the next price of 40, so exactly two of the
    // three taps buy.
    Money().SetMoney(35.0);
    testsupport::TapNode(PathOf(INCOME));
    testsupport::TapNode(PathOf(INCOME));
    EXPECT_EQ(Level(INCOME), 3);
    EXPECT_EQ(animator->TriggerCount(), 2);
    EXPECT_EQ(animator->LastTrigger(), "Bounce");
    // A tap that buys nothing does not bounce.
    testsupport::TapNode(PathOf(INCOME));
    EXPECT_EQ(Level(INCOME), 3);
    EXPECT_EQ(animator->TriggerCount(), 2);
}

// The offline-reward popup: its figures from the summed offer, the start of a game with offline
// time (the popup two seconds in, one payment whichever button and however often), a video
// grant for a gone popup, and a 30-minute focus loss that earns nothing while away and is paid
// once, by the popup of the next start.
#include "HudGame.h"

#include "economy/BalanceSettings.h"
#include "economy/hud/OfflineRewardPopupScreen.h"
#include "ui/DataProvider.h"
#include "ui/ScriptedInput.h"

namespace {

using hudtest::At;
using hudtest::HudGame;

// Nodes are looked up by full path from the canvas. The two buttons sit under the popup's own
// node, so they can be found only while the popup exists.
constexpr const char* POPUP = "Canvas/OfflineReward";
constexpr const char* CLAIM = "Canvas/OfflineReward/Window/Claim";
constexpr const char* VIDEO = "Canvas/OfflineReward/Window/Video";

class OfflinePopup : public HudGame {
protected:
    // Gives null both when no popup was created and when one is already marked for destruction,
    // because a destroyed object can still be found by path until a frame has run. The tests rely
    // on this to treat a closing popup as gone.
    OfflineRewardPopupScreen* Popup() {
        platform::GameObject* o = Find(POPUP);
        if (o == nullptr || o->IsDestroyRequested()) return nullptr;
        return o->GetComponent<OfflineRewardPopupScreen>();
    }
    // A first run that quits at 12:00, and a second start `minutesAway` later.
    void StartAfterAbsence(int minutesAway) {
        // The minutes away go in as the minute of the hour, so they must stay below 60. The first
        // run has to be stopped properly, since the second start reads what that shutdown saved.
        Start(At(11, 59));
        Seconds(30.0);
        Stop();
        Start(At(12, minutesAway));
    }
    // Sums over the active continents, since the popup makes one offer for all of them. Read it
    // before a claim: claiming sets the stored offline time back to zero.
    static double OfflineValue() {
        double sum = 0.0;
        for (ContinentComponent* c : ContinentsController::ActiveContinents())
            sum += c->OfflineReward();
        return sum;
    }
};

TEST_F(OfflinePopup, FiguresRoundHalfToEvenAndStepToTheNextMultiple) {
    Start();
    // The labels in the table are worked out for a multiplier of 5, so a different setting stops
    // the test here instead of failing in each row.
    ASSERT_EQ(Balance::Settings().OfflineRewardAdsMultiplier(), 5);
    // The reward is rounded half to even, then raised to the next multiple of 5, even when it
    // already is one. So 1234.4 becomes 1234 and then 1235 for the video, and a fifth of that,
    // 247, for the plain claim; 1235 goes on to 1240 and 248. A reward of 0 still shows 5 and 1.
    struct Case {
        double reward;
        double video;
        const char* baseLabel;
        const char* videoLabel;
    } cases[] = {
        {1234.4, 1235.0, "247.00", "1.23k"}, {1235.0, 1240.0, "248.00", "1.24k"},
        {2.5, 5.0, "1.00", "5.00"}, // 2.5 rounds to 2
        {3.5, 5.0, "1.00", "5.00"}, // 3.5 rounds to 4
        {0.0, 5.0, "1.00", "5.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reward);
        const Modules::UI::DataProvider data(c.reward);
        Modules::UI::UI::Instance()->CreateSinglePanel(Modules::UI::PanelIds::OfflineReward, &data);
        OfflineRewardPopupScreen* popup = Popup();
        ASSERT_NE(popup, nullptr);
        EXPECT_DOUBLE_EQ(popup->CurrentReward(), c.video);
        EXPECT_EQ(TextOf("Canvas/OfflineReward/Window/Claim/Amount"), c.baseLabel);
        EXPECT_EQ(TextOf("Canvas/OfflineReward/Window/Video/Amount"), c.videoLabel);
        EXPECT_EQ(TextOf("Canvas/OfflineReward/Window/Video/Multiplier"), "X5");
        // Destruction takes effect with a frame, so one runs before the next row; otherwise its
        // lookup by path could meet the old popup.
        platform::GameObject::Destroy(&popup->gameObject());
        engine->RunFrame();
    }
}

TEST_F(OfflinePopup, SavedOfflineTimeOpensThePopupAfterTwoSecondsAndTheClaimPaysOnce) {
    StartAfterAbsence(30);
    // The allowance of a minute covers the gap between the nominal 12:00 and the moment the first
    // run really stopped.
    EXPECT_NEAR(Continent().Record().OfflineRewardTimeSpan.TotalSeconds(), 30.0 * 60.0, 60.0);
    const double value = OfflineValue();
    ASSERT_GT(value, 0.0);
    EXPECT_FALSE(Shown(POPUP));
    // The two waits bracket the delay: 1.8 seconds is 108 frames, still too early, and another 0.3
    // seconds makes 126 frames, or 2.1 seconds.
    Seconds(1.8);
    EXPECT_FALSE(Shown(POPUP));
    Seconds(0.3);
    ASSERT_TRUE(Shown(POPUP));
    // The popup holds the video amount, so dividing by the multiplier gives what the plain claim
    // pays. It is taken before the tap, while the popup is still there to ask.
    const double base = Popup()->CurrentReward() / Popup()->Multiplier();
    const double before = Money();
    testsupport::PointerDown(testsupport::NodeCenter(CLAIM).x, testsupport::NodeCenter(CLAIM).y);
    testsupport::PointerUp(testsupport::NodeCenter(CLAIM).x, testsupport::NodeCenter(CLAIM).y);
    // A second tap on the same spot reaches the game screen, not a second claim.
    testsupport::TapNode("Canvas/Main");
    engine->RunFrame();
    EXPECT_FALSE(Shown(POPUP));
    // Deliveries keep arriving meanwhile; the claim itself is logged with its amount.
    EXPECT_EQ(log.Count("offline reward claimed"), 1u);
    EXPECT_GE(Money() - before, base);
    EXPECT_EQ(Continent().Record().OfflineRewardTimeSpan.TotalSeconds(), 0.0);

    // Paid for good: the next start offers nothing.
    Stop();
    Start(At(12, 35));
    // Three seconds is well past the two-second delay, so a popup that was merely late would have
    // appeared by now.
    Seconds(3.0);
    EXPECT_FALSE(Shown(POPUP));
}

TEST_F(OfflinePopup, VideoPaysTheMultipleOnceAndAGrantForAGonePopupIsDropped) {
    // The first row expects a single payment of 1235 from three presses, and the second expects
    // none because the popup goes before the grant arrives.
    struct Case {
        const char* name;
        bool destroyBeforeGrant;
        int claims;
    } cases[] = {{"video twice, claim while pending", false, 1}, {"popup destroyed", true, 0}};
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the messages of the previous row, so the check for the dropped grant can match
        // only this one.
        log.Clear();
        double paid = 0.0;
        int payments = 0;
        GameEvents::OnOfflineReward.Add(this, "paid", [&](const double& m) {
            paid += m;
            ++payments;
        });
        const Modules::UI::DataProvider data(1234.4);
        Modules::UI::UI::Instance()->CreateSinglePanel(Modules::UI::PanelIds::OfflineReward, &data);
        OfflineRewardPopupScreen* popup = Popup();
        ASSERT_NE(popup, nullptr);
        // No frame runs between these calls, so the second and third presses arrive while the
        // first video request is still pending.
        popup->OnVideoClicked();
        popup->OnVideoClicked();
        popup->OnClaimClicked();
        if (c.destroyBeforeGrant) platform::GameObject::Destroy(&popup->gameObject());
        // Thirty frames leave time for the pending grant to arrive, whether it pays or is dropped.
        Seconds(0.5);
        // The listener holds references to this row's counters, so it is removed before they go
        // out of scope.
        GameEvents::OnOfflineReward.Remove(this, "paid");
        EXPECT_EQ(payments, c.claims);
        EXPECT_DOUBLE_EQ(paid, c.claims * 1235.0);
        EXPECT_EQ(Popup(), nullptr);
        if (c.destroyBeforeGrant) {
            EXPECT_TRUE(log.Contains("granted after its popup went"));
        }
    }
}

TEST_F(OfflinePopup, ThirtyMinuteFocusLossEarnsNothingAwayAndIsPaidOnceByTheNextStart) {
    Start(At(12, 0));
    Seconds(20.0);
    Quavelo::ScriptedInput script;
    std::vector<Quavelo::ScriptedInput::Step> steps;
    // Parse returns an error text, so an empty result means success.
    ASSERT_EQ(
        Quavelo::ScriptedInput::Parse(R"([{"frame": 0, "focus": {"lost": 1800}}])", "focus", steps),
        std::nullopt);
    script.SetSteps(std::move(steps));
    const double before = Money();
    const double gameTime = platform::Time::timeAsDouble();
    for (std::int64_t frame = 0; frame < 2; ++frame) {
        // The script ticks before the engine runs, so the focus loss is already in effect for the
        // first of the two frames.
        ASSERT_EQ(script.Tick(frame), 0);
        engine->RunFrame();
    }
    // Two frames of game time passed, half an hour of wall clock.
    EXPECT_NEAR(platform::Time::timeAsDouble() - gameTime, 2.0 / 60.0, 1e-6);
    EXPECT_NEAR(Continent().Record().OfflineRewardTimeSpan.TotalSeconds(), 1800.0, 1.0);
    const double delta = Money() - before;
    // A minute of income is a thirtieth of what 1800 seconds would bring, so paying for the
    // absence straight away would break this bound.
    const double perSecond = Continent().CalculateIncomePerSecond();
    // At most one unloading landed in those two frames; half an hour of income did not.
    EXPECT_LT(delta, perSecond * 60.0);
    // Taken before the shutdown, as the least that the next start has to offer.
    const double value = OfflineValue();
    ASSERT_GT(value, 0.0);

    Stop();
    Start(At(12, 31));
    Seconds(2.1);
    ASSERT_TRUE(Shown(POPUP));
    double paid = 0.0;
    int payments = 0;
    GameEvents::OnOfflineReward.Add(this, "paid", [&](const double& m) {
        paid += m;
        ++payments;
    });
    testsupport::TapNode(CLAIM);
    Seconds(0.2);
    GameEvents::OnOfflineReward.Remove(this, "paid");
    EXPECT_EQ(payments, 1);
    // Stepping up to the next multiple never loses anything to rounding: for 1234.4 a fifth is
    // 246.88 and the claim pays 247. Hence at least, not equal.
    EXPECT_GE(paid, value / Balance::Settings().OfflineRewardAdsMultiplier());
    EXPECT_EQ(Continent().Record().OfflineRewardTimeSpan.TotalSeconds(), 0.0);
}

TEST_F(OfflinePopup, MalformedFocusStepsStopTheScriptNamingTheStep) {
    // In order: a number instead of an object, a negative time, a time that is text, and an
    // unknown extra key.
    const char* bad[] = {
        R"([{"frame": 1, "focus": 30}])",
        R"([{"frame": 1, "focus": {"lost": -1}}])",
        R"([{"frame": 1, "focus": {"lost": "long"}}])",
        R"([{"frame": 1, "focus": {"lost": 30, "back": 1}}])",
    };
    for (const char* json : bad) {
        SCOPED_TRACE(json);
        std::vector<Quavelo::ScriptedInput::Step> steps;
        const auto error = Quavelo::ScriptedInput::Parse(json, "s.json", steps);
        ASSERT_TRUE(error.has_value());
        // The message has to carry the name passed to Parse, the index of the step counted from 0,
        // and the field at fault.
        EXPECT_NE(error->find("s.json: step 0: \"focus\""), std::string::npos) << *error;
    }
    // A well-formed step with a fraction of a second shows that the checks above don't reject
    // valid input or cut it to whole seconds.
    std::vector<Quavelo::ScriptedInput::Step> steps;
    ASSERT_EQ(
        Quavelo::ScriptedInput::Parse(R"([{"frame": 3, "focus": {"lost": 0.5}}])", "s.json", steps),
        std::nullopt);
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].action, Quavelo::ScriptedInput::Step::Action::Focus);
    EXPECT_DOUBLE_EQ(steps[0].focusLostSeconds, 0.5);
}

} // namespace

// The booster HUD in the running game: the countdown label and when it is rewritten, an offer
// made off the main screen shown for its whole time once Main is back, and the collect panel
// paying its reward exactly once however it ends.
#include "boosters/BoosterSettings.h"
#include "boosters/ContinentBoosterProposal.h"
#include "boosters/ContinentBoostersController.h"
#include "boosters/hud/BoosterButton.h"
#include "boosters/hud/BoosterPanels.h"
#include "boosters/hud/GUIBoosterController.h"
#include "economy/ContinentComponent.h"
#include "economy/ContinentsController.h"
#include "platform/engine.h"
#include "platform/ui/text.h"
#include "support/LoopGame.h"
#include "ui/DataProvider.h"
#include "ui/PanelIds.h"
#include "ui/UI.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Modules::UI::PanelIds;

TEST(BoosterHud, RemainingTimeReadsMinutesAndSeconds) {
    struct Case {
        float remaining;
        const char* text;
    };
    // The cases fix truncation and clamping: 125.7 s counts as 125 whole seconds, so 2 * 60 + 5
    // reads 02:05, and 59.99 stays 00:59 instead of rounding up to a minute. Minutes do not roll
    // over into hours, so 3600 s reads 60:00, and a negative remainder reads as zero.
    const Case cases[] = {{125.7f, "02:05"}, {0.0f, "00:00"},    {59.99f, "00:59"},
                          {300.0f, "05:00"}, {3600.0f, "60:00"}, {-3.0f, "00:00"}};
    char buffer[16];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remaining);
        EXPECT_EQ(Booster::FormatRemaining(c.remaining, buffer, sizeof buffer), c.text);
    }
}

TEST(BoosterHud, TheLabelIsRewrittenOnlyWhenTheWholeSecondChanges) {
    platform::Engine engine{platform::EngineConfig{}};
    auto* object = platform::GameObject::Create("Button");
    auto* label = object->AddComponent<platform::ui::Text>();
    auto* button = object->AddComponent<Booster::BoosterButton>(BoosterType::Income2X, label);
    button->ShowRemaining(125.7f);
    EXPECT_EQ(label->text(), "02:05");
    // A marker written past the button: if the next ShowRemaining touched the label, the marker
    // would be gone. 125.7 and 125.1 share whole second 125, so it survives; 124.9 falls to 124
    // and the label is rewritten.
    label->SetText("kept");
    button->ShowRemaining(125.1f);
    EXPECT_EQ(label->text(), "kept");
    button->ShowRemaining(124.9f);
    EXPECT_EQ(label->text(), "02:04");
}

class BoosterHudGame : public loopgame::LoopGameTest {
protected:
    Booster::GUIBoosterController& Hud() {
        auto* hud = testsupport::Node("Canvas/Main/BoosterSlots")
                        ->GetComponent<Booster::GUIBoosterController>();
        EXPECT_NE(hud, nullptr);
        return *hud;
    }
    // Looked up through the current continent on each call, so Start() has to come first.
    ContinentBoosterProposal& Proposal() {
        return *ContinentsController::CurrentContinent()
                    ->gameObject()
                    .GetComponent<ContinentBoosterProposal>();
    }
    static Modules::UI::UI& Ui() { return *Modules::UI::UI::Instance(); }
};

TEST_F(BoosterHudGame, AnOfferMadeOffMainRunsItsWholeTimeOnceMainIsBack) {
    Start();
    ContinentBoosterProposal& p = Proposal();
    Ui().Open(PanelIds::Settings);
    engine->RunFrames(2);
    ASSERT_NE(Ui().CurrentPanelId(), static_cast<int>(PanelIds::Main));
    p.ForceProposal(BoosterType::Autotap);
    // A forced offer is only pending until the HUD displays it, so the last shown kind is still
    // None here.
    EXPECT_EQ(p._lasShownBoosterType, BoosterType::None);
    // One second at 60 frames per second spent off Main. Were the offer's clock already running,
    // about 29 s would be left on return.
    engine->RunFrames(60);

    Ui().Open(PanelIds::Main);
    engine->RunFrames(1);
    EXPECT_TRUE(Hud().IsStarted());
    // Only the single frame since Main reopened may have been used up: 30 - 1/60 is about 29.98.
    EXPECT_GT(Hud().RemainProposalTime(), 29.9f);
    EXPECT_EQ(p._lasShownBoosterType, BoosterType::Autotap);
    EXPECT_TRUE(loopgame::Shown("Canvas/Main/BoosterSlots/Proposal"));

    // The ring runs out after its 30 s, then the next offer (60 s on) is another kind.
    engine->RunFrames(30 * 60 + 2);
    EXPECT_FALSE(Hud().IsStarted());
    EXPECT_FALSE(loopgame::Shown("Canvas/Main/BoosterSlots/Proposal"));
    // The 60 s cooldown counts from the end of the ring; the two extra frames absorb rounding at
    // the boundary.
    engine->RunFrames(60 * 60 + 2);
    ASSERT_NE(p.ReadyToShowSettings(), nullptr);
    EXPECT_NE(p.ReadyToShowSettings()->Type(), BoosterType::Autotap);
}

TEST_F(BoosterHudGame, AnInterruptedDisplayResumesWithItsRemainingTime) {
    Start();
    Proposal().ForceProposal(BoosterType::Income2X);
    engine->RunFrames(10 * 60);
    const float left = Hud().RemainProposalTime();
    EXPECT_NEAR(left, 20.0f, 0.1f);
    Ui().Open(PanelIds::Settings);
    // Five seconds away from Main must cost nothing: a clock that kept running would come back
    // with about 15 s, not 20. The 0.1 tolerance covers the frame run after returning.
    engine->RunFrames(5 * 60);
    Ui().Open(PanelIds::Main);
    engine->RunFrames(1);
    EXPECT_TRUE(Hud().IsStarted());
    EXPECT_NEAR(Hud().RemainProposalTime(), left, 0.1f);
}

// Where the collect panel is hidden, in seconds after the collect booster starts (< 0: never).
class BoosterPanels : public BoosterHudGame {
protected:
    // The provider is a local, so the frame that settles the panel is run before it goes out of
    // scope. A failed ASSERT leaves only this helper, not the test that called it.
    void OpenTimePanel() {
        const BoosterSettings* settings =
            ContinentBoostersController::Settings()->GetSettingsByType(BoosterType::Collect1);
        Modules::UI::DataProvider data(settings);
        Ui().Open(static_cast<int>(PanelIds::BoosterTimePanel), &data);
        engine->RunFrames(1);
        ASSERT_EQ(Ui().CurrentPanelId(), static_cast<int>(PanelIds::BoosterTimePanel));
    }
    ContinentBoostersController& Boosters() {
        return *ContinentsController::CurrentContinent()->BoostersController();
    }
};

TEST_F(BoosterPanels, TheCollectRewardIsPaidOnceWhereverThePanelIsHidden) {
    struct Case {
        const char* name;
        double hideAfter;
    };
    const Case cases[] = {{"before 0.5 s", 0.2},
                          {"opening", 1.0},
                          {"flash", 2.1},
                          {"after the payment", 5.0},
                          {"never", -1.0}};
    Start();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        OpenTimePanel();
        // Created anew for each case, so the count of one below belongs to that case alone.
        platform::LogCapture log;
        ContinentDataController& data =
            ContinentsController::CurrentContinent()->ContinentDataController();
        const double money = data.Money();
        ASSERT_TRUE(Boosters().ActivateBooster(BoosterType::Collect1));
        // With the panel open, activation itself pays nothing; the payment comes later, from the
        // panel's sequence or from its being hidden.
        EXPECT_EQ(log.Count("collect paid"), 0u);
        if (k.hideAfter >= 0.0) {
            // Seconds become frames at 60 per second: 0.2 gives 12, 2.1 gives 126.
            engine->RunFrames(static_cast<int>(k.hideAfter * 60.0));
            Ui().Open(PanelIds::Main);
        }
        // Runs on well past the hide, so a payment left scheduled after an early one would raise
        // the count to two. In the "never" case it also gives the panel time to return to Main by
        // itself.
        engine->RunFrames(10 * 60);
        EXPECT_EQ(log.Count("collect paid"), 1u);
        // A lower bound, since ordinary earnings may add to the balance during these seconds.
        EXPECT_GE(data.Money() - money, 600.0);
        EXPECT_EQ(Ui().CurrentPanelId(), static_cast<int>(PanelIds::Main));
    }
}

TEST_F(BoosterPanels, ASecondCollectOrAClosedPanelPaysAtOnce) {
    Start();
    OpenTimePanel();
    platform::LogCapture log;
    ASSERT_TRUE(Boosters().ActivateBooster(BoosterType::Collect1));
    engine->RunFrames(60);
    // Busy with the first: the second pays at once.
    ASSERT_TRUE(Boosters().ActivateBooster(BoosterType::Collect1));
    // This one payment is the second booster's; the first is still waiting on its panel and brings
    // the count to two below.
    EXPECT_EQ(log.Count("collect paid"), 1u);
    engine->RunFrames(10 * 60);
    EXPECT_EQ(log.Count("collect paid"), 2u);

    // A grant arriving with the panel closed.
    ASSERT_NE(Ui().CurrentPanelId(), static_cast<int>(PanelIds::BoosterTimePanel));
    ASSERT_TRUE(Booster::GrantBooster(
        platform::Ref<ContinentComponent>(ContinentsController::CurrentContinent()),
        BoosterType::Collect1));
    EXPECT_EQ(log.Count("collect paid"), 3u);
    // Time for a late duplicate to appear: the grant was already paid at the call, so the count
    // has to stay at three.
    engine->RunFrames(10 * 60);
    EXPECT_EQ(log.Count("collect paid"), 3u);
}

TEST_F(BoosterPanels, AGrantForAContinentThatWentIsDropped) {
    Start();
    platform::LogCapture log;
    // An empty Ref stands for the continent that is gone. The grant is refused and logged, and
    // must not fall through to the current continent, which the last check confirms.
    EXPECT_FALSE(Booster::GrantBooster(platform::Ref<ContinentComponent>(), BoosterType::Income2X));
    EXPECT_EQ(log.Count("Income2X booster dropped: its continent is gone"), 1u);
    EXPECT_EQ(log.Count("booster accepted"), 0u);
    EXPECT_EQ(Boosters().FindRunning(BoosterType::Income2X), nullptr);
}

TEST_F(BoosterPanels, TheDebugPanelsBoosterPopupButtonOnlyGoesBack) {
    Start();
    Ui().Open(PanelIds::DebudPanel);
    engine->RunFrames(2);
    ASSERT_EQ(Ui().CurrentPanelId(), static_cast<int>(PanelIds::DebudPanel));
    testsupport::TapNode("Canvas/DebudPanel/Buttons/ShowBoosterPopup");
    engine->RunFrames(2);
    EXPECT_EQ(Ui().CurrentPanelId(), static_cast<int>(PanelIds::Main));
    // Only a few frames have passed since the start, far less than the 60 s cooldown, so a pending
    // offer here could only have come from the button.
    EXPECT_EQ(Proposal().ReadyToShowSettings(), nullptr);
    EXPECT_EQ(Boosters().FindRunning(BoosterType::Income2X), nullptr);
}

} // namespace

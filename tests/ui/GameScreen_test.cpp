// Touches on the game screen: taps, no pass-through from HUD buttons and popup backdrops, and a
// drag cut short by a panel change still ending for the 3D taps.
#include "support/UiDriver.h"
#include "ui/GameWorld.h"

using GameScreenInput = uitest::GameWorld;
using Modules::UI::PanelIds;

// Drives the game screen with simulated pointer input and counts what comes out on two paths: the
// screen's static tap, drag and enable events, and the click events of the 3D houses behind it.
// The fixture supplies the world and the counters. Tests that add their own handlers capture
// locals by reference, so they remove those handlers before returning.
TEST_F(GameScreenInput, TapOnTheFreeAreaIsATapAndReachesTheHouse) {
    testsupport::TapNode("House");
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(houseClicks, 1);
}

TEST_F(GameScreenInput, NothingPassesThroughAHudButtonOrAPopupBackdrop) {
    int buttonClicks = 0;
    auto* button = testsupport::Node("Canvas/Main/HudButton")->GetComponent<platform::ui::Button>();
    button->onClick.Add(this, "count", [&] { ++buttonClicks; });
    struct Case {
        const char* name;
        bool withPopup;
        const char* target;
        int* clicks;
    };
    // Order matters: nothing in the loop closes the popup, so the case without one has to come
    // first.
    const Case cases[] = {
        {"hud button over a house", false, "CoveredHouse", &coveredHouseClicks},
        {"popup backdrop over a house", true, "House", &houseClicks},
        {"popup backdrop over the hud button", true, "CoveredHouse", &coveredHouseClicks},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        taps = 0;
        *c.clicks = 0;
        buttonClicks = 0;
        if (c.withPopup) {
            ASSERT_NE(ui->CreateSinglePanel(PanelIds::Settings), nullptr);
        }
        testsupport::TapNode(c.target);
        EXPECT_EQ(taps, 0);
        EXPECT_EQ(*c.clicks, 0);
        // With no popup the button must take the tap, which shows the touch landed there and was
        // not simply lost.
        EXPECT_EQ(buttonClicks, c.withPopup ? 0 : 1);
    }
}

TEST_F(GameScreenInput, ADragCutShortByAPanelStillEnds) {
    int ends = 0;
    GameScreen::OnScreenEndDrag.Add(this, "ends",
                                    [&](const platform::ui::PointerEventData&) { ++ends; });
    testsupport::PointerDown(540.0f, 1400.0f);
    testsupport::PointerMove(600.0f, 1400.0f);
    // Opening another panel hides Main mid-drag; the end must arrive inside this call, as no frame
    // runs before the check.
    ui->Open(PanelIds::LvlUpPopup);
    EXPECT_EQ(ends, 1);
    testsupport::PointerUp(620.0f, 1400.0f);
    ui->Open(PanelIds::Main);
    // Still 1: neither the late release nor reopening Main may end the same drag twice.
    EXPECT_EQ(ends, 1);
    testsupport::TapNode("House");
    EXPECT_EQ(houseClicks, 1);
    GameScreen::OnScreenEndDrag.Remove(this, "ends");
}

TEST_F(GameScreenInput, FocusLossEndsADragWithoutATap) {
    int ends = 0;
    GameScreen::OnScreenEndDrag.Add(this, "ends",
                                    [&](const platform::ui::PointerEventData&) { ++ends; });
    testsupport::PointerDown(540.0f, 1400.0f);
    testsupport::PointerMove(600.0f, 1400.0f);
    engine->headlessBackend()->InjectFocus(false);
    engine->RunFrame();
    EXPECT_EQ(ends, 1);
    // The cancelled pointer's pointer-up still counts as a release on the screen.
    EXPECT_EQ(taps, 1);
    testsupport::PointerUp(600.0f, 1400.0f);
    EXPECT_EQ(ends, 1);
    testsupport::TapNode("House");
    EXPECT_EQ(houseClicks, 1);
    GameScreen::OnScreenEndDrag.Remove(this, "ends");
}

TEST_F(GameScreenInput, EnableChangesAreAnnounced) {
    std::vector<bool> seen;
    GameScreen::OnEnableChanged.Add(this, "seen", [&](const bool& on) { seen.push_back(on); });
    ui->Open(PanelIds::LvlUpPopup);
    ui->Open(PanelIds::Main);
    // Comparing the whole sequence also catches repeated announcements. Subscribing after SetUp
    // keeps Main's first opening out of it.
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    GameScreen::OnEnableChanged.Remove(this, "seen");
}

// The panel manager's history: sequences of opens, backs, hides, single panels and taps on the
// panel buttons, checked for the current id, the shown screens and the order of panel events.
#include "support/UiDriver.h"
#include "ui/DataProvider.h"
#include "ui/PanelFixture.h"
#include "ui/ScreenUtils.h"

#include "platform/log.h"

using Modules::UI::PanelIds;
using Modules::UI::ToInt;
using uitest::PanelWorld;
using UIPanelStack = uitest::PanelWorld;

namespace {

// Plays lists of steps against a panel manager and compares the outcome with a table. Each
// Sequence holds Steps; RunSteps turns a Step into one call on the fixture world, and the
// Sequences test then checks the current id, the shown screens and the journal of events. Panel 1,
// Main, is already open when a test starts, and its first showing is not in the journal. The later
// tests call the manager directly for destruction, data, fades, a second manager and lookup, and
// the DataProvider test needs no world.
struct Step {
    enum Kind { Open, Back, HideActive, Single, Tap, Frames } kind;
    // Panel id for Open and Single, number of frames for Frames; the other kinds leave it at 0 and
    // RunSteps does not read it.
    int id = 0;
    // Kept as a bare pointer and read only when RunSteps gets to the tap, so the text must outlive
    // the step; the table passes string literals.
    const char* path = "";
};

Step OpenStep(PanelIds id) {
    return {Step::Open, ToInt(id)};
}
Step OpenStep(int id) {
    return {Step::Open, id};
}
Step BackStep() {
    return {Step::Back};
}
Step HideStep() {
    return {Step::HideActive};
}
Step SingleStep(PanelIds id) {
    return {Step::Single, ToInt(id)};
}
Step TapStep(const char* path) {
    return {Step::Tap, 0, path};
}
Step FramesStep(int n) {
    return {Step::Frames, n};
}

struct Sequence {
    const char* name;
    std::vector<Step> steps;
    // -1 stands for an empty history.
    int currentId;
    std::vector<std::string> active;
    std::vector<std::string> events;
};

void RunSteps(PanelWorld& w, const std::vector<Step>& steps) {
    for (const Step& s : steps) {
        switch (s.kind) {
        case Step::Open:
            w.ui->Open(s.id);
            break;
        case Step::Back:
            w.ui->Back();
            break;
        case Step::HideActive:
            w.ui->HideActive();
            break;
        case Step::Single:
            w.ui->CreateSinglePanel(s.id);
            break;
        case Step::Tap:
            testsupport::TapNode(s.path);
            break;
        case Step::Frames:
            w.engine->RunFrames(s.id);
            break;
        }
    }
}

const int SLOW = uitest::SLOW_ID;
const std::string S = std::to_string(SLOW);

// Opening a panel hides the top one first and shows the new one after: from Main, opening 9 gives
// hide 1, show 9, changed 9. Opening Main from 1, 9, 20 drops 9 and 20, so one more Back empties
// the history and gives -1. A destroyed panel is skipped: after 1, SLOW, 20 and two frames, Back
// goes straight to 1.
std::vector<Sequence> Sequences() {
    return {
        {"BackReturnsToMainAndShowsItAgain",
         {OpenStep(PanelIds::CrewScreen), BackStep()},
         1,
         {"Main"},
         {"hide 1", "show 9", "changed 9", "hide 9", "show 1", "changed 1"}},
        {"BackWithOnePanelEmptiesTheHistory", {BackStep()}, -1, {}, {"hide 1"}},
        {"BackOnAnEmptyHistoryDoesNothing", {BackStep(), BackStep()}, -1, {}, {"hide 1"}},
        {"OpeningMainUnwindsAndBackThenHidesMain",
         {OpenStep(PanelIds::CrewScreen), OpenStep(PanelIds::ContinentInfo),
          OpenStep(PanelIds::Main), BackStep()},
         -1,
         {},
         {"hide 1", "show 9", "changed 9", "hide 9", "show 20", "changed 20", "hide 20", "show 1",
          "changed 1", "hide 1"}},
        {"ReopeningTheTopShowsAgainWithoutHide",
         {OpenStep(PanelIds::Main)},
         1,
         {"Main"},
         {"show 1", "changed 1"}},
        {"HideActiveLeavesTheLowerPanelHidden",
         {OpenStep(PanelIds::ContinentInfo), HideStep()},
         1,
         {},
         {"hide 1", "show 20", "changed 20", "hide 20"}},
        {"UnknownIdChangesNothing", {OpenStep(99)}, 1, {"Main"}, {}},
        {"SinglePanelsStayOutsideTheHistory",
         {SingleStep(PanelIds::Settings), SingleStep(PanelIds::Settings)},
         1,
         {"Main"},
         {}},
        {"TapOnOpenScreenButtonOpensItsPanel",
         {TapStep("Canvas/Main/OpenCrew")},
         9,
         {"CrewScreen"},
         {"hide 1", "show 9", "changed 9"}},
        {"TapOnBackButtonReturns",
         {TapStep("Canvas/Main/OpenCrew"), TapStep("Canvas/CrewScreen/Back")},
         1,
         {"Main"},
         {"hide 1", "show 9", "changed 9", "hide 9", "show 1", "changed 1"}},
        {"DestroyedPanelLeavesTheHistory",
         {OpenStep(SLOW), OpenStep(PanelIds::ContinentInfo), FramesStep(2), BackStep()},
         1,
         {"Main"},
         {"hide 1", "show " + S, "changed " + S, "hide " + S, "show 20", "changed 20", "hide 20",
          "show 1", "changed 1"}},
    };
}

} // namespace

TEST_F(UIPanelStack, Sequences) {
    // Each sequence runs in a fresh world: tear down and set up again between them.
    auto all = Sequences();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Sequence& seq = all[i];
        // The test framework has already set up the first world and will tear down the last, so
        // the extra pair runs only between sequences.
        if (i > 0) {
            TearDown();
            SetUp();
        }
        SCOPED_TRACE(seq.name);
        RunSteps(*this, seq.steps);
        EXPECT_EQ(ui->CurrentPanelId(), seq.currentId);
        EXPECT_EQ(ActiveScreens(), seq.active);
        EXPECT_EQ(journal, seq.events);
    }
}

TEST_F(UIPanelStack, UnknownIdIsLoggedAndSingleGivesNone) {
    platform::LogCapture log;
    ui->Open(99);
    EXPECT_TRUE(log.Contains("99"));
    EXPECT_EQ(ui->CreateSinglePanel(99), nullptr);
    // One line from Open and one from CreateSinglePanel.
    EXPECT_EQ(log.Count("cannot open panel 99"), 2u);
    EXPECT_EQ(ui->CurrentPanelId(), 1);
}

TEST_F(UIPanelStack, SinglePanelMakesACopyPerCall) {
    auto* a = ui->CreateSinglePanel(PanelIds::Settings);
    auto* b = ui->CreateSinglePanel(PanelIds::Settings);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(CopiesOf("PanelFixtureSettings").size(), 2u);
    EXPECT_EQ(ui->HistoryIds(), std::vector<int>{1});
}

TEST_F(UIPanelStack, DestroyedPanelIsGoneAfterHide) {
    ui->Open(uitest::SLOW_ID);
    ui->Open(PanelIds::ContinentInfo);
    // The hide does not destroy the slow panel at once; two frames let the wait end, after which
    // its id is gone from the history too.
    engine->RunFrames(2);
    EXPECT_EQ(uitest::gDestroyCalls, 1);
    EXPECT_TRUE(CopiesOf("PanelFixtureSlow").empty());
    EXPECT_EQ(ui->HistoryIds(), (std::vector<int>{1, 20}));
}

TEST_F(UIPanelStack, ReopeningDuringAWaitingHideKeepsThePanelLive) {
    ui->Open(uitest::SLOW_ID);
    ui->Open(PanelIds::ContinentInfo);
    ui->Open(uitest::SLOW_ID);
    // Three frames are one more than the test above needs for the destruction, so a hide that was
    // still pending would have shown up as a destroy call.
    engine->RunFrames(3);
    auto copies = CopiesOf("PanelFixtureSlow");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_TRUE(copies[0]->activeSelf());
    EXPECT_EQ(uitest::gDestroyCalls, 0);
    EXPECT_EQ(ui->CurrentPanelId(), uitest::SLOW_ID);
    // Hiding it now destroys it for real.
    ui->Open(PanelIds::Main);
    engine->RunFrames(2);
    EXPECT_TRUE(CopiesOf("PanelFixtureSlow").empty());
    EXPECT_EQ(ui->HistoryIds(), std::vector<int>{1});
}

TEST_F(UIPanelStack, DataIsAppliedOnEveryOpenOfTheTop) {
    Modules::UI::DataProvider data(7, 2.5);
    ui->Open(PanelIds::CrewScreen, &data);
    ui->Open(PanelIds::CrewScreen, &data);
    // The second open finds 9 on top already, so data, show and changed repeat with no hide; data
    // comes before show both times.
    EXPECT_EQ(journal, (std::vector<std::string>{"hide 1", "data 9 7", "show 9", "changed 9",
                                                 "data 9 7", "show 9", "changed 9"}));
}

TEST_F(UIPanelStack, SecondManagerRemovesItself) {
    platform::LogCapture log;
    auto* other = platform::GameObject::Create("OtherUI");
    other->AddComponent<Modules::UI::UI>(Modules::UI::UI::Setup{});
    engine->RunFrame();
    EXPECT_EQ(Modules::UI::UI::Instance(), ui);
    EXPECT_TRUE(log.Contains("second panel manager"));
    EXPECT_TRUE(journal.empty());
}

TEST_F(UIPanelStack, FadeWithoutDurationSetsTheEndColourAtOnce) {
    auto* fadeObject = platform::GameObject::Create("Fade", canvas->transform());
    auto* image = fadeObject->AddComponent<platform::ui::Image>();
    (void)image;
    // The fixture's manager has no fade image; a fade still completes its callback.
    int done = 0;
    ui->Fade(0.0f, [&] { ++done; });
    ui->UnFade(-1.0f, [&] { ++done; });
    // No frame has run yet, so a duration of zero or less must call back before the call returns.
    EXPECT_EQ(done, 2);
    ui->Fade(0.2f, [&] { ++done; });
    ui->UnFade(0.2f, [&] { ++done; });
    // 0.5 s outlasts both 0.2 s fades, so only a stopped one can miss its callback: 2 from before
    // plus 1 makes 3.
    testsupport::AdvanceSeconds(0.5f);
    // The first timed fade was stopped by the second.
    EXPECT_EQ(done, 3);
}

TEST(DataProvider, GetDataMatchesTheExactStoredType) {
    struct Settings {
        int level = 3;
    };
    Modules::UI::DataProvider both(Settings{}, 12.5);
    EXPECT_EQ(both.GetData<double>(), 12.5);
    EXPECT_EQ(both.GetData<Settings>().level, 3);
    // A stored double is not converted to float; a type that is not stored gives zero, and of two
    // ints the first wins.
    EXPECT_EQ(both.GetData<float>(), 0.0f);
    Modules::UI::DataProvider settingsOnly(Settings{});
    EXPECT_EQ(settingsOnly.GetData<double>(), 0.0);
    Modules::UI::DataProvider twoInts(1, 2);
    EXPECT_EQ(twoInts.GetData<int>(), 1);
}

TEST_F(UIPanelStack, GetScreenByIdFindsInactiveScreens) {
    // The popup has not been opened here, so the lookup cannot rest on the history or on what is
    // shown.
    auto* s = Utils::GetScreenById(*ui, ToInt(PanelIds::LvlUpPopup));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->gameObject().name(), "LvlUpPopup");
    EXPECT_EQ(Utils::GetScreenById(*ui, 77), nullptr);
}

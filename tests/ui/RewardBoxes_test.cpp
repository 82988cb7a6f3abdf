// The reward boxes as shipped, over the logical idle game: the soft box's figures, each box
// paying at most once per opening whatever the taps and video answers, late video answers
// dropped, and the boxes found by panel id through the panel manager.
#include "core/Saves.h"
#include "economy/ContinentComponent.h"
#include "platform/assets.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/prefab.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_info.h"
#include "platform/ui/text.h"
#include "services/AdvertisingManager.h"
#include "support/IdleGameHarness.h"
#include "support/UiDriver.h"
#include "ui/BoxesAndCrewComponentTypes.h"
#include "ui/GUIScreen.h"
#include "ui/HardBoxScreen.h"
#include "ui/IEventRewardScreen.h"
#include "ui/ShippedPanel.h"
#include "ui/SoftBoxScreen.h"
#include "ui/ToolBoxScreen.h"
#include "ui/UI.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using Modules::Saves::Saves;
using Modules::UI::PanelIds;
using Modules::UI::ToInt;
using QuaveloAdvertising::AdvertisingManager;
using QuaveloAdvertising::VideoOutcome;

namespace {

// One sixty-fourth is exact in binary, so adding up frame times brings in no rounding, and 64
// frames of it make exactly 1.0.
constexpr double STEP = 1.0 / 64.0;

// The second path element is the name given to BuildShippedPanel or to the template. The rest must
// match node names inside the shipped layout, and the amount labels are reached by appending
// "/Value".
constexpr const char* SOFT_CLAIM = "Canvas/SoftBox/Window/Claim";
constexpr const char* SOFT_VIDEO = "Canvas/SoftBox/Window/ClaimX5";
constexpr const char* HARD_CLAIM = "Canvas/HardBox/Window/Claim";
constexpr const char* HARD_X5 = "Canvas/HardBox/Window/ClaimX5";

// Gives the button itself so that a test can raise onClick directly, with no frame run between two
// inputs. The path must lead to a node that carries a Button, because the result is dereferenced
// at once.
platform::ui::Button& ButtonAt(const char* path) {
    return *testsupport::Node(path)->GetComponent<platform::ui::Button>();
}

std::string TextAt(const std::string& path) {
    return testsupport::Node(path)->GetComponent<platform::ui::Text>()->text();
}

class RewardBoxes : public idletest::IdleTest {
protected:
    // The game runs on the idle fixture; later suites in this binary read the shipped content.
    void SetUp() override {
        // Read before the base SetUp, which may point the content root at the fixture; read
        // afterwards, the value could be the fixture's own folder and TearDown would put back the
        // wrong one.
        _contentRoot = platform::Assets::ContentRoot();
        idletest::IdleTest::SetUp();
    }
    void TearDown() override {
        // The forced outcome and the OnHide events are static and outlive the fixture. Handlers
        // added by the tests capture locals by reference, so they are removed here as well, which
        // covers a test that a failed ASSERT left early.
        AdvertisingManager::SetOutcome(std::nullopt);
        SoftBoxScreen::OnHide.RemoveAll(this);
        ToolBoxScreen::OnHide.RemoveAll(this);
        idletest::IdleTest::TearDown();
        // Comes after the base TearDown so that nothing done there can override the restored root.
        platform::Assets::SetContentRoot(_contentRoot);
    }

    // The game, an ad stand-in answering `outcome`, and a panel manager over Main and the three
    // shipped boxes (hidden until opened).
    idletest::IdleGame& Start(VideoOutcome outcome = VideoOutcome::Grant) {
        // Start is called once per table row inside a single test, so it sets the outcome anew
        // each time; a row that wants Fail does not pass it on to the next row.
        AdvertisingManager::SetOutcome(outcome);
        idletest::IdleGame& g = StartGame(false);
        Quavelo::RegisterBoxesAndCrewComponentTypes();
        platform::ui::ScreenInfo::Reset();
        platform::GameObject::Create("EventSystem")->AddComponent<platform::ui::EventSystem>();
        platform::GameObject::Create("Ads")->AddComponent<AdvertisingManager>();
        // Every case claims again at once: no pause between interstitials.
        AdvertisingManager::Instance()->SetInterstitialPause(0);
        auto* canvas = platform::GameObject::Create("Canvas");
        canvas->AddComponent<platform::ui::Canvas>();
        canvas->AddComponent<platform::ui::RectTransform>()->SetFullStretch();
        auto* main = platform::GameObject::Create("Main", canvas->transform());
        main->AddComponent<platform::ui::RectTransform>()->SetFullStretch();
        // A bare screen that gives the manager a panel to start on and to return to; the tests
        // recognise a closed box by Main being current again.
        main->AddComponent<Modules::UI::GUIScreen>(ToInt(PanelIds::Main));
        Modules::UI::UI::Setup setup;
        setup.initPanelId = ToInt(PanelIds::Main);
        setup.canvasPanels.push_back(main);
        // Each name serves both as the layout's file name and as the node name under Canvas, which
        // is what lets paths such as "Canvas/SoftBox" resolve.
        for (const char* name : {"SoftBox", "HardBox", "ToolBox"}) {
            platform::GameObject* box = uitest::BuildShippedPanel(name, canvas->transform());
            // Hidden before the manager is created below, so that a box becomes visible through
            // Open and not by merely being built.
            box->SetActive(false);
            setup.canvasPanels.push_back(box);
        }
        // The setup is moved into the component and must not be read after this line. The canvas
        // object holds the manager, while the fixture keeps just a plain pointer to it.
        ui = canvas->AddComponent<Modules::UI::UI>(std::move(setup));
        g.Frames(2, STEP);
        return g;
    }

    // Opens the box as a passage event does: by id, then the reward through the contract.
    void OpenBox(PanelIds id, double reward) {
        // The panel is opened first and given its reward second. The ASSERT leaves this helper
        // alone, not the calling test, so a missing box shows up there as further failures.
        ui->Open(id);
        IEventRewardScreen* box = IEventRewardScreen::Find(*ui, ToInt(id));
        ASSERT_NE(box, nullptr);
        box->Initialize(reward);
        game->Frames(1, STEP);
    }

    // Looked up again on each call, since every Start builds new panels and a stored reference
    // would point at an earlier game's box. It must not be called once the soft box has been
    // destroyed.
    SoftBoxScreen& Soft() {
        return *testsupport::Node("Canvas/SoftBox")->GetComponent<SoftBoxScreen>();
    }

    // Null until Start, or the template test, creates the manager; replaced on each further Start.
    Modules::UI::UI* ui = nullptr;

private:
    std::string _contentRoot;
};

} // namespace

TEST_F(RewardBoxes, SoftBoxFiguresRoundHalvesToEvenThenRiseToTheNextMultiple) {
    // The expected rewardValue is the reward rounded with halves to even, times 3, then raised to
    // the next multiple of 5 strictly above. The video pays that value and the plain claim a fifth
    // of it. For 3.5 that gives 4, then 12, then 15, so 15 by video and 3 plain; for 0 it gives 0,
    // then 5, so the plain claim still pays 1.
    struct Case {
        double reward;
        double rewardValue;
        const char* plainLabel;
        const char* videoLabel;
        bool video;
        double paid;
    };
    const Case cases[] = {
        // 10 × 3 = 30 is already a multiple of 5, so it gains a whole 5.
        {10.0, 35.0, "$7.00", "35.00", false, 7.0},
        {10.0, 35.0, "$7.00", "35.00", true, 35.0},
        // 2.5 rounds to 2: 6, then 10.
        {2.5, 10.0, "$2.00", "10.00", false, 2.0},
        {3.5, 15.0, "$3.00", "15.00", true, 15.0},
        {0.0, 5.0, "$1.00", "5.00", false, 1.0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.reward << (k.video ? " video" : " plain"));
        idletest::IdleGame& g = Start();
        OpenBox(PanelIds::SoftBox, k.reward);
        EXPECT_EQ(Soft().RewardValue(), k.rewardValue);
        EXPECT_EQ(TextAt(std::string(SOFT_CLAIM) + "/Value"), k.plainLabel);
        EXPECT_EQ(TextAt(std::string(SOFT_VIDEO) + "/Value"), k.videoLabel);
        EXPECT_EQ(TextAt(std::string(SOFT_VIDEO) + "/Badge/Multiplier"), "5");
        // Balance and remaining experience are taken after opening and before the tap, so the
        // checks below compare differences and do not depend on what the game starts with.
        const double money = g.Money();
        const double exp = g.Continent().Record().RemainingExp;
        std::vector<std::string> interstitials;
        // The handler writes into a vector local to this loop pass, so it has to be removed before
        // the pass ends; otherwise the next row's interstitial would write to a dead object.
        AdvertisingManager::OnInterstitialComplete.Add(
            this, "ads", [&interstitials](const std::string& id) { interstitials.push_back(id); });
        testsupport::TapNode(k.video ? SOFT_VIDEO : SOFT_CLAIM);
        // A video claim is not settled in the frame of the tap: the answer and its callbacks take
        // a frame each, and eight frames leave room for them.
        g.Frames(8, STEP);
        AdvertisingManager::OnInterstitialComplete.RemoveAll(this);
        // Comparing whole vectors checks the number of interstitials as well as the id: one
        // "soft_box" after a plain claim, an empty list after a video.
        EXPECT_EQ(interstitials,
                  k.video ? std::vector<std::string>{} : std::vector<std::string>{"soft_box"})
            << "an interstitial follows the plain claim only";
        EXPECT_EQ(g.Money() - money, k.paid);
        // RemainingExp counts down, so the operands are swapped compared with the money check: a
        // plain claim on reward 10 lowers it by 7 while the balance rises by 7.
        EXPECT_EQ(exp - g.Continent().Record().RemainingExp, k.paid) << "experience as money";
        EXPECT_EQ(ui->CurrentPanelId(), ToInt(PanelIds::Main));
        EXPECT_FALSE(testsupport::Node("Canvas/SoftBox")->activeSelf());
    }
}

// Two inputs on one box; it pays once, the amount of the input that won.
TEST_F(RewardBoxes, EachBoxPaysOncePerOpeningWhateverTheInputs) {
    // Says when the second input arrives relative to the first. The first two kinds raise the same
    // two clicks back to back; the pending kind also asserts that a video is in flight, so the
    // second click is known to have met that state.
    enum class Input { TwoTapsInOneFrame, TapWhileVideoPending, TapAfterVideoAnswered };
    struct Case {
        const char* name;
        PanelIds box;
        const char* first;
        const char* second;
        Input input;
        VideoOutcome outcome;
        double paid;
    };
    // With reward 10 the soft box pays 35 by video or 7 plain, so the amount tells which input
    // won. A failed or unavailable video uses up nothing, and the later plain claim still pays 7.
    // The hard box pays the 10 itself, in hard currency.
    const Case cases[] = {
        {"soft: two plain claims in one frame", PanelIds::SoftBox, SOFT_CLAIM, SOFT_CLAIM,
         Input::TwoTapsInOneFrame, VideoOutcome::Grant, 7.0},
        {"soft: plain claim, then video in one frame", PanelIds::SoftBox, SOFT_CLAIM, SOFT_VIDEO,
         Input::TwoTapsInOneFrame, VideoOutcome::Grant, 7.0},
        {"soft: video pending, then plain claim", PanelIds::SoftBox, SOFT_VIDEO, SOFT_CLAIM,
         Input::TapWhileVideoPending, VideoOutcome::Grant, 35.0},
        {"soft: video pending, then video again", PanelIds::SoftBox, SOFT_VIDEO, SOFT_VIDEO,
         Input::TapWhileVideoPending, VideoOutcome::Grant, 35.0},
        {"soft: video granted, then plain claim", PanelIds::SoftBox, SOFT_VIDEO, SOFT_CLAIM,
         Input::TapAfterVideoAnswered, VideoOutcome::Grant, 35.0},
        {"soft: video failed, then plain claim", PanelIds::SoftBox, SOFT_VIDEO, SOFT_CLAIM,
         Input::TapAfterVideoAnswered, VideoOutcome::Fail, 7.0},
        {"soft: video unavailable, then plain claim", PanelIds::SoftBox, SOFT_VIDEO, SOFT_CLAIM,
         Input::TapAfterVideoAnswered, VideoOutcome::Unavailable, 7.0},
        {"hard: two claims in one frame", PanelIds::HardBox, HARD_CLAIM, HARD_CLAIM,
         Input::TwoTapsInOneFrame, VideoOutcome::Grant, 10.0},
        {"hard: claim, then x5", PanelIds::HardBox, HARD_CLAIM, HARD_X5, Input::TwoTapsInOneFrame,
         VideoOutcome::Grant, 10.0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        idletest::IdleGame& g = Start(k.outcome);
        OpenBox(k.box, 10.0);
        // Both currencies are recorded whichever box is under test, so the checks below can also
        // show that the other currency did not move.
        const double money = g.Money();
        const int hard = Saves::HardCurrency().Value();
        int hides = 0;
        SoftBoxScreen::OnHide.Add(this, "hides", [&hides] { ++hides; });
        switch (k.input) {
        case Input::TwoTapsInOneFrame:
            ButtonAt(k.first).onClick.Raise();
            ButtonAt(k.second).onClick.Raise();
            break;
        case Input::TapWhileVideoPending:
            ButtonAt(k.first).onClick.Raise();
            ButtonAt(k.second).onClick.Raise();
            ASSERT_TRUE(Soft().IsVideoPending());
            break;
        case Input::TapAfterVideoAnswered:
            ButtonAt(k.first).onClick.Raise();
            g.Frames(8, STEP); // the answer and its callbacks, one per frame
            ButtonAt(k.second).onClick.Raise();
            break;
        }
        // Runs a full 1.0 of game time, far more than a video answer needs, so that a second
        // payment arriving late would still be counted.
        g.Frames(64, STEP);
        const double paid =
            k.box == PanelIds::SoftBox ? g.Money() - money : Saves::HardCurrency().Value() - hard;
        EXPECT_EQ(paid, k.paid);
        if (k.box == PanelIds::SoftBox) {
            EXPECT_EQ(Saves::HardCurrency().Value(), hard);
            EXPECT_LE(hides, 1) << "the box closed once";
        } else {
            EXPECT_EQ(g.Money(), money);
        }
        EXPECT_EQ(ui->CurrentPanelId(), ToInt(PanelIds::Main));
        // The handler refers to this pass's counter, so it goes before the counter does.
        SoftBoxScreen::OnHide.RemoveAll(this);
    }
}

// A soft-box video that answers after its box changed or went pays nothing; the box that is
// open by then stays claimable on its own figures.
TEST_F(RewardBoxes, LateSoftBoxVideoIsDropped) {
    enum class Change { Reinitialized, Destroyed };
    const std::pair<const char*, Change> cases[] = {
        {"box opened again for a new reward", Change::Reinitialized},
        {"box destroyed", Change::Destroyed},
    };
    for (const auto& [name, change] : cases) {
        SCOPED_TRACE(name);
        idletest::IdleGame& g = Start(VideoOutcome::Grant);
        OpenBox(PanelIds::SoftBox, 10.0);
        const double money = g.Money();
        // Capturing starts before the tap so that the message about the dropped answer falls
        // inside it.
        platform::LogCapture log;
        ButtonAt(SOFT_VIDEO).onClick.Raise();
        // No frame has run since the video was tapped, so its answer is still outstanding when the
        // box changes. The new reward 2.5 has its own figures, 10 by video and 2 plain, which
        // cannot be mistaken for the old 35 and 7.
        if (change == Change::Reinitialized)
            Soft().Initialize(2.5);
        else
            platform::GameObject::Destroy(testsupport::Node("Canvas/SoftBox"));
        g.Frames(64, STEP);
        EXPECT_EQ(g.Money(), money);
        EXPECT_TRUE(log.Contains("dropped"));
        // Only the reinitialized box still exists to be asked. The old answer must not have marked
        // it claimed, or its own plain claim of 2 would be refused.
        if (change == Change::Reinitialized) {
            EXPECT_FALSE(Soft().IsClaimed());
            ButtonAt(SOFT_CLAIM).onClick.Raise();
            g.Frames(2, STEP);
            EXPECT_EQ(g.Money() - money, 2.0) << "the new box's plain claim";
        }
    }
}

TEST_F(RewardBoxes, HardBoxShowsWholeRewardAndAddsItToHardCurrency) {
    struct Case {
        double reward;
        const char* label;
        const char* labelX5;
        int paid;
    };
    // The fraction is cut off, negative and NaN rewards become 0, and a reward too large for an
    // int stops at 2147483647. The x5 label is worked out from the whole reward in a wider type: 7
    // × 5 = 35, not 7.9 × 5, and 2147483647 × 5 = 10737418235 does not fit in 32 bits.
    const Case cases[] = {
        {7.9, "7", "35", 7},
        {-0.5, "0", "0", 0},
        {std::numeric_limits<double>::quiet_NaN(), "0", "0", 0},
        {1e12, "2147483647", "10737418235", 2147483647},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.reward);
        idletest::IdleGame& g = Start();
        // Starting from zero lets the total be compared with the payment directly, and leaves room
        // for the row that adds the largest int.
        Saves::HardCurrency().SetValue(0);
        OpenBox(PanelIds::HardBox, k.reward);
        EXPECT_EQ(TextAt(std::string(HARD_CLAIM) + "/Value"), k.label);
        EXPECT_EQ(TextAt(std::string(HARD_X5) + "/Value"), k.labelX5);
        testsupport::TapNode(HARD_X5);
        EXPECT_EQ(ui->CurrentPanelId(), ToInt(PanelIds::HardBox)) << "x5 does nothing";
        testsupport::TapNode(HARD_CLAIM);
        g.Frames(2, STEP);
        EXPECT_EQ(Saves::HardCurrency().Value(), k.paid);
        EXPECT_EQ(ui->CurrentPanelId(), ToInt(PanelIds::Main));
    }
}

TEST_F(RewardBoxes, ToolBoxCloseReportsUnclaimedAndReturnsToMain) {
    idletest::IdleGame& g = Start();
    std::vector<bool> hides;
    ToolBoxScreen::OnHide.Add(this, "hides", [&hides](bool claimed) { hides.push_back(claimed); });
    OpenBox(PanelIds::ToolBox, 12.7);
    const double money = g.Money();
    testsupport::TapNode("Canvas/ToolBox/Window/Claim");
    EXPECT_TRUE(hides.empty()) << "claim does nothing";
    EXPECT_EQ(ui->CurrentPanelId(), ToInt(PanelIds::ToolBox));
    testsupport::TapNode("Canvas/ToolBox/Window/Close");
    // The comparison fails both on a true flag and on a second hide event, so closing must report
    // exactly once.
    EXPECT_EQ(hides, std::vector<bool>{false});
    EXPECT_EQ(ui->CurrentPanelId(), ToInt(PanelIds::Main));
    EXPECT_EQ(g.Money(), money);
}

// As in the game: the box is a template the manager instantiates on first opening and keeps,
// and a passage event reaches it by id. Every opening is a new box that pays once.
TEST_F(RewardBoxes, EventFindsTheBoxItOpenedFromItsTemplate) {
    // Repeats the steps of Start by hand, because here the soft box must reach the manager through
    // setup.templates and not as a panel already built on the canvas.
    idletest::IdleGame& g = StartGame(false);
    Quavelo::RegisterBoxesAndCrewComponentTypes();
    platform::ui::ScreenInfo::Reset();
    platform::GameObject::Create("EventSystem")->AddComponent<platform::ui::EventSystem>();
    platform::GameObject::Create("Ads")->AddComponent<AdvertisingManager>();
    auto* canvas = platform::GameObject::Create("Canvas");
    canvas->AddComponent<platform::ui::Canvas>();
    canvas->AddComponent<platform::ui::RectTransform>()->SetFullStretch();
    auto* main = platform::GameObject::Create("Main", canvas->transform());
    main->AddComponent<platform::ui::RectTransform>()->SetFullStretch();
    main->AddComponent<Modules::UI::GUIScreen>(ToInt(PanelIds::Main));
    Modules::UI::UI::Setup setup;
    setup.initPanelId = ToInt(PanelIds::Main);
    setup.canvasPanels.push_back(main);
    setup.templates = {{ToInt(PanelIds::SoftBox), &platform::ui::Prefabs::Panel("SoftBox")}};
    ui = canvas->AddComponent<Modules::UI::UI>(std::move(setup));
    g.Frames(2, STEP);
    ASSERT_EQ(IEventRewardScreen::Find(*ui, ToInt(PanelIds::SoftBox)), nullptr)
        << "not built before its first opening";

    // Kept outside the loop so that the second opening can be compared with the first: the manager
    // must reuse the instance, while the box itself starts a new claim.
    IEventRewardScreen* first = nullptr;
    for (double reward : {10.0, 2.5}) {
        SCOPED_TRACE(reward);
        const std::string fixture = platform::Assets::ContentRoot();
        // The first opening instantiates the template, and the layout's palette and sprites live
        // in the shipped folder. The fixture root returns right after, so the frames that follow
        // run on fixture content.
        platform::Assets::SetContentRoot(QUAVELO_SOURCE_CONTENT_DIR);
        ASSERT_TRUE(IEventRewardScreen::OpenWithReward(*ui, ToInt(PanelIds::SoftBox), reward));
        platform::Assets::SetContentRoot(fixture);
        IEventRewardScreen* box = IEventRewardScreen::Find(*ui, ToInt(PanelIds::SoftBox));
        ASSERT_NE(box, nullptr);
        if (first == nullptr) first = box;
        EXPECT_EQ(box, first) << "the box is kept for the next event";
        EXPECT_EQ(Soft().RewardValue(), reward == 10.0 ? 35.0 : 10.0);
        g.Frames(1, STEP);
        const double money = g.Money();
        // Two taps on the same claim button; the difference below must still be a single payment,
        // 7 for reward 10 and 2 for reward 2.5.
        testsupport::TapNode(SOFT_CLAIM);
        testsupport::TapNode(SOFT_CLAIM);
        g.Frames(2, STEP);
        EXPECT_EQ(g.Money() - money, reward == 10.0 ? 7.0 : 2.0);
        EXPECT_EQ(ui->CurrentPanelId(), ToInt(PanelIds::Main));
    }
    platform::LogCapture log;
    // Main is a panel the manager knows, but it does not offer the reward contract, so the call
    // reports false and logs the panel's name and id.
    EXPECT_FALSE(IEventRewardScreen::OpenWithReward(*ui, ToInt(PanelIds::Main), 10.0));
    EXPECT_TRUE(log.Contains("panel Main (1) is no reward box"));
}

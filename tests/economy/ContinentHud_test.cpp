// The continent HUD in the running game: the level bar and its hand-over to the level-up button
// with the hint, the level-up popup's claim paths (once per opening, whatever the ad stand-in
// answers), the unlock panel of passage_2 after a swipe and its purchase, the next-passage
// button and the development controls.
#include "HudGame.h"

#include "core/DoubleConverter.h"
#include "economy/ContinentLevelSettings.h"
#include "economy/OfflineReward.h"
#include "economy/Purchases.h"
#include "economy/RewardMultipliers.h"
#include "economy/hud/GUIContinentLevel.h"
#include "economy/hud/GetLevelButton.h"
#include "economy/hud/HardCurrencyController.h"
#include "economy/hud/LvlUpPopupScreen.h"
#include "economy/hud/OfflineRewardPopupScreen.h"
#include "economy/hud/UnlockLocationPanel.h"
#include "economy/world_map/InTheFutureScreen.h"
#include "passages/upgrade_panel/GUINextPassageAvailableController.h"
#include "platform/ui/rect_transform.h"
#include "transport/TransportComponent.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

namespace {

using hudtest::HudGame;
using testsupport::TapNode;

// Runs the whole game with its HUD and checks what a player sees after experience, money, taps and
// swipes. Nodes are addressed by their path in the canvas, so renaming or moving one in the layout
// breaks the constants below. Game state is changed through the continent's data controller, and
// the HUD is then read back as shown nodes, label texts and component values. Some reactions are
// checked at once, while those that need frames, such as panel changes, video answers and camera
// moves, are given simulated seconds first. Each test must call Start before it touches the HUD
// nodes.
constexpr const char* LEVEL_BAR = "Canvas/Main/TopBar/LevelBar";
constexpr const char* LEVEL_BUTTON = "Canvas/Main/TopBar/LevelBar/LevelButton";
constexpr const char* LEVEL_LABEL = "Canvas/Main/TopBar/LevelBar/Progress/LevelLabel";
constexpr const char* HAND = "Canvas/Main/TopBar/LevelBar/LevelButton/Hand";
constexpr const char* POPUP = "Canvas/LvlUpPopup";
constexpr const char* UNLOCK_ROOT = "Canvas/Main/UnlockLocationSlot/UnlockLocation/Root";
constexpr const char* UNLOCK_PRICE = "Canvas/Main/UnlockLocationSlot/UnlockLocation/Root/Buy/Price";
constexpr const char* UNLOCK_BUY = "Canvas/Main/UnlockLocationSlot/UnlockLocation/Root/Buy";
constexpr const char* NEXT_BUTTON = "Canvas/Main/NextPassageSlot/NextButton";

// The helpers look up nodes and components anew on each call, because a popup can be destroyed and
// built again during a test.
class ContinentHud : public HudGame {
protected:
    // The width the HUD layout gives a node, found by name anywhere in Main.json.
    static float AuthoredWidth(const std::string& name) {
        // The layout file is read because the live fill can't tell its full width: it is resized
        // with the progress and starts at 0.
        std::ifstream in(std::string(QUAVELO_TEST_DIR) + "/../content/ui/panels/Main.json");
        const nlohmann::json root = nlohmann::json::parse(in);
        // Depth-first search with an explicit stack. It holds pointers into root, which stays
        // unchanged and outlives the loop.
        std::vector<const nlohmann::json*> open{&root};
        while (!open.empty()) {
            const nlohmann::json* node = open.back();
            open.pop_back();
            // Returns the first element of the size pair for the first match met, so the name
            // should be unique in the file.
            if (node->value("name", "") == name) return (*node)["rect"]["size"][0].get<float>();
            if (node->contains("children"))
                for (const auto& child : node->at("children")) open.push_back(&child);
        }
        // 0 stands for a name that wasn't found; the caller asserts a width above 0 and so stops
        // on a renamed node.
        return 0.0f;
    }
    // Null until the popup exists or after it was destroyed, so callers that can't be sure must
    // check it.
    LvlUpPopupScreen* Popup() {
        platform::GameObject* o = Find(POPUP);
        return o != nullptr ? o->GetComponent<LvlUpPopupScreen>() : nullptr;
    }
    GetLevelButton* LevelButton() {
        return testsupport::Node(LEVEL_BAR)->GetComponent<GetLevelButton>();
    }
    // A quick 400 px drag to the left across the free middle of the screen (the camera takes a
    // swipe from the movement between two drag events), then the camera's move.
    void SwipeLeft() {
        // The camera ignores swipes while it still settles on the first passage.
        Seconds(1.5);
        testsupport::PointerDown(800.0f, 1100.0f);
        testsupport::PointerMove(600.0f, 1100.0f);
        testsupport::PointerMove(400.0f, 1100.0f);
        testsupport::PointerUp(400.0f, 1100.0f);
        Seconds(1.0);
    }
};

// Progress is the earned share, 1 - remaining / needed, kept within 0 to 1: 25 of 100 remaining
// gives 0.75, 500 of 100 gives 0 and -5 gives 1. A needed amount that is zero, negative, NaN or
// infinite has no meaningful share and gives a full bar. The function is static, so no game is
// started.
TEST_F(ContinentHud, ProgressForKeepsTheBarFiniteAndFullWhenNothingIsNeeded) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        // Experience still to be earned, not the amount already earned.
        double remaining, needed;
        float progress;
    } cases[] = {
        {100.0, 100.0, 0.0f}, {25.0, 100.0, 0.75f}, {0.0, 100.0, 1.0f},
        {-5.0, 100.0, 1.0f},  {500.0, 100.0, 0.0f}, {10.0, 0.0, 1.0f},
        {10.0, -3.0, 1.0f},   {10.0, nan, 1.0f},    {10.0, inf, 1.0f},
    };
    for (const Case& c : cases) {
        const float p = GUIContinentLevel::ProgressFor(c.remaining, c.needed);
        EXPECT_TRUE(std::isfinite(p)) << c.remaining << " / " << c.needed;
        EXPECT_FLOAT_EQ(p, c.progress) << c.remaining << " / " << c.needed;
    }
}

TEST_F(ContinentHud, BarTurnsIntoTheButtonAtExactlyZeroAndBackAfterTheClaim) {
    Start();
    EXPECT_EQ(TextOf(LEVEL_LABEL), "Level 1");
    EXPECT_FALSE(Shown(LEVEL_BUTTON));
    EXPECT_TRUE(Shown("Canvas/Main/TopBar/LevelBar/Progress"));

    // Half way: the fill is half its authored width.
    auto* fill = testsupport::Node("Canvas/Main/TopBar/LevelBar/Progress/LevelFill")
                     ->GetComponent<platform::ui::RectTransform>();
    const float fullWidth = AuthoredWidth("LevelFill");
    ASSERT_GT(fullWidth, 0.0f);
    // No experience has been earned at the start, so the fill has no width.
    EXPECT_EQ(fill->sizeDelta().x, 0.0f);
    // Adds half of what remains, which puts the fill at 0.5 whatever the authored experience of
    // level 1 is.
    Continent().ContinentDataController().AddExp(Continent().Record().RemainingExp / 2.0);
    auto* level = testsupport::Node(LEVEL_BAR)->GetComponent<GUIContinentLevel>();
    EXPECT_NEAR(level->Progress(), 0.5f, 1e-5f);
    EXPECT_NEAR(fill->sizeDelta().x, fullWidth / 2.0f, 1e-3f);

    // Adds exactly the rest. The assert below demands a true zero, because a tiny remainder would
    // keep the bar from turning into the button.
    Continent().ContinentDataController().AddExp(Continent().Record().RemainingExp);
    ASSERT_EQ(Continent().Record().RemainingExp, 0.0);
    EXPECT_TRUE(LevelButton()->IsActive());
    EXPECT_TRUE(Shown(LEVEL_BUTTON));
    EXPECT_FALSE(Shown("Canvas/Main/TopBar/LevelBar/Progress"));

    // Claims directly, without the popup, so the bar is shown to react to the level change itself.
    ASSERT_TRUE(Purchases::ClaimLevel(Continent(), false));
    EXPECT_FALSE(Shown(LEVEL_BUTTON));
    EXPECT_EQ(TextOf(LEVEL_LABEL), "Level 2");
    auto* bar = testsupport::Node(LEVEL_BAR)->GetComponent<GUIContinentLevel>();
    // The next level starts with its full need remaining, so the bar is empty again.
    EXPECT_FLOAT_EQ(bar->Progress(), 0.0f);
}

TEST_F(ContinentHud, LevelButtonPopupClaimPaysAFifthAndShowsTheInterstitial) {
    Start();
    CompleteLevel();
    Seconds(0.1);
    TapNode(LEVEL_BUTTON);
    Seconds(0.1);
    // Panel 2 is the level-up popup and panel 1 the main screen, to which a claim returns.
    ASSERT_EQ(CurrentPanel(), 2);
    ASSERT_TRUE(Shown(POPUP));
    EXPECT_EQ(TextOf("Canvas/LvlUpPopup/Window/Title"), "LEVEL 2!");
    // Read before the claim, because the reward depends on the continent's state and the claim
    // raises the level.
    const double reward = Purchases::LevelReward(Continent());
    const double ads = RewardMultiplierSettings::Get().LevelUp._adsMultiplier;
    ASSERT_GT(reward, 0.0);
    EXPECT_DOUBLE_EQ(Popup()->SoftReward(), reward);
    EXPECT_EQ(TextOf("Canvas/LvlUpPopup/Window/Video/Multiplier"), "X5");

    const double before = Money();
    int closed = 0;
    // The handler writes to a local variable, so it must be removed again before the test returns;
    // the pair of owner and name identifies it.
    GameEvents::OnLevelUpPopupClosed.Add(this, "closed", [&closed] { ++closed; });
    TapNode("Canvas/LvlUpPopup/Window/Claim");
    Seconds(0.1);
    GameEvents::OnLevelUpPopupClosed.Remove(this, "closed");
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Level(), 2);
    EXPECT_EQ(TextOf(LEVEL_LABEL), "Level 2");
    // The plain claim pays the full reward divided by the video multiplier, so with X5 a reward of
    // 100 would pay 20. The tolerance scales with the reward because the amounts may be large.
    EXPECT_NEAR(Money() - before, reward / ads, 1e-9 * reward);
    EXPECT_EQ(CurrentPanel(), 1);
    EXPECT_FALSE(Shown(POPUP));
    EXPECT_TRUE(log.Contains("Interstitial shown (lvl_up_popup)"));
}

// Every way a second payment could sneak in: each row ends with exactly one level and one
// payment of the amount its path pays, and a grant for a gone popup is dropped.
TEST_F(ContinentHud, PopupTakesOneLevelAndPaysOnceWhateverTheVideoDoes) {
    Start();
    const double ads = RewardMultiplierSettings::Get().LevelUp._adsMultiplier;
    // The order of taps and interruptions a row plays; the switch below turns it into calls on the
    // popup.
    enum class Path {
        TwoVideoTaps,
        ClaimWhileVideoPending,
        VideoThenClaim,
        GrantAfterClose,
        GrantAfterDestroy,
        DoubleClaim
    };
    struct Case {
        const char* name;
        Path path;
        // Levels gained by the end of the row, 0 where the popup is gone before the video answers.
        int levels;
        double paidShare; // of the full reward
    } cases[] = {
        {"two video taps", Path::TwoVideoTaps, 1, 1.0},
        {"claim while the video is pending", Path::ClaimWhileVideoPending, 1, 1.0},
        {"claim, then a late grant", Path::VideoThenClaim, 1, 1.0 / ads},
        {"grant after the popup closed", Path::GrantAfterClose, 0, 0.0},
        {"grant after the popup was destroyed", Path::GrantAfterDestroy, 0, 0.0},
        {"double claim tap", Path::DoubleClaim, 1, 1.0 / ads},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A row that gained a level needs new experience before the popup can be claimed again.
        CompleteLevel();
        Modules::UI::UI::Instance()->Open(Modules::UI::PanelIds::LvlUpPopup);
        engine->RunFrame();
        LvlUpPopupScreen* popup = Popup();
        ASSERT_NE(popup, nullptr);
        // Reward, level and money are taken after opening and before the first tap, so the checks
        // measure this row alone.
        const double reward = popup->SoftReward();
        const int level = Level();
        const double before = Money();
        switch (c.path) {
        case Path::TwoVideoTaps:
            popup->OnVideoClicked();
            // The second tap arrives while the first video is still pending and must not start
            // another payment.
            popup->OnVideoClicked();
            break;
        case Path::ClaimWhileVideoPending:
            popup->OnVideoClicked();
            // The claim must be ignored while a video is pending: the row expects the full share
            // of 1, neither 1 + 1/ads nor 1/ads.
            popup->OnClaimClicked();
            break;
        case Path::VideoThenClaim:
            // The claim hides the popup before the video answers.
            popup->OnClaimClicked();
            popup->OnVideoClicked();
            break;
        case Path::GrantAfterClose:
            popup->OnVideoClicked();
            // Opening the main panel closes the popup with the video still pending; the late
            // answer then brings neither level nor money.
            Modules::UI::UI::Instance()->Open(Modules::UI::PanelIds::Main);
            break;
        case Path::GrantAfterDestroy:
            popup->OnVideoClicked();
            // The popup pointer must not be used past this call, so the checks below read level
            // and money from the game.
            platform::GameObject::Destroy(&popup->gameObject());
            break;
        case Path::DoubleClaim:
            popup->OnClaimClicked();
            popup->OnClaimClicked();
            // Calls the free payment directly as well, past the button handler, to show that it
            // too is limited to once per opening.
            popup->FreeReward();
            break;
        }
        // Gives a pending video time to answer, since a wrong second payment would come late and
        // be missed by an immediate check.
        Seconds(0.5);
        EXPECT_EQ(Level(), level + c.levels);
        EXPECT_NEAR(Money() - before, reward * c.paidShare, 1e-9 * reward);
        // Leave the popup closed and the level complete for the next row.
        if (Modules::UI::UI::Instance()->CurrentPanelId() != 1)
            Modules::UI::UI::Instance()->Open(Modules::UI::PanelIds::Main);
        engine->RunFrame();
    }
}

TEST_F(ContinentHud, PopupAtLevel47OffersTheLastLevelAndTheBarStaysFullAtMax) {
    Start();
    // Raises the level directly up to 47, one below the maximum of 48, so that one claim is left.
    while (Level() < ContinentLevelSettings::MAX_LEVEL - 1)
        Continent().ContinentDataController().LvlUp();
    CompleteLevel();
    Modules::UI::UI::Instance()->Open(Modules::UI::PanelIds::LvlUpPopup);
    engine->RunFrame();
    // The title names the level the claim leads to, which is the current one plus 1.
    EXPECT_EQ(TextOf("Canvas/LvlUpPopup/Window/Title"), "LEVEL 48!");
    Popup()->OnClaimClicked();
    Seconds(0.1);
    EXPECT_EQ(Level(), 48);
    EXPECT_EQ(TextOf(LEVEL_LABEL), "Level 48 MAX");
    EXPECT_FALSE(Shown(LEVEL_BUTTON));
    // At the maximum there is no next level to earn, so the bar shows full instead of starting
    // again at 0.
    EXPECT_FLOAT_EQ(testsupport::Node(LEVEL_BAR)->GetComponent<GUIContinentLevel>()->Progress(),
                    1.0f);
}

TEST_F(ContinentHud, HintHandShowsAfterThreeSecondsDuringTheFirstFourLevelUpsOnly) {
    Start();
    struct Case {
        // Level-ups counted before the row; 3 is the last count with a hint and 4 the first
        // without.
        int lvlUpsBefore;
        bool hint;
    } cases[] = {{0, true}, {3, true}, {4, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lvlUpsBefore);
        // Sets the saved counter directly, so the hint is shown to depend on it and not on the
        // continent's level, which rises by one per row.
        Modules::Saves::Saves::TotalLvlUpsCount().SetValue(c.lvlUpsBefore);
        CompleteLevel();
        // 2.8 seconds and then 0.4 more straddle the 3 second mark, with a margin for frame steps
        // on both sides.
        Seconds(2.8);
        EXPECT_FALSE(Shown(HAND));
        Seconds(0.4);
        EXPECT_EQ(Shown(HAND), c.hint);
        TapNode(LEVEL_BUTTON);
        // The tap must hide the hand at once, with no time passing in between.
        EXPECT_FALSE(Shown(HAND));
        Popup()->OnClaimClicked();
        Seconds(0.1);
    }
}

TEST_F(ContinentHud, SwipeToPassage2ShowsItsLevelThenBuysAndItsBoatStarts) {
    Start();
    SwipeLeft();
    ActivePassageComponent* second = Scene("passage_2");
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(PassagesManager::CurrentActivePassage(), second);
    PassageComponent& runtime = *second->GetPassageComponent();
    const int level = runtime.PassageSettings().LevelToUnlock();
    // Guards the test's premise: at level 1 the passage would otherwise be unlocked and the panel
    // would show a price.
    ASSERT_GT(level, 1);
    EXPECT_TRUE(Shown(UNLOCK_ROOT));
    EXPECT_EQ(TextOf(UNLOCK_PRICE), "LEVEL " + std::to_string(level));

    // Money alone does not unlock it.
    const double price = runtime.PassageSettings().Price();
    // Exactly the price, so the level is the one thing missing when the tap is made.
    Continent().ContinentDataController().SetMoney(price);
    TapNode(UNLOCK_BUY);
    EXPECT_FALSE(runtime.Passage().IsBought);

    while (Level() < level) Continent().ContinentDataController().LvlUp();
    // Set after the levels are reached, and one short of the price, to check the lower side of the
    // limit.
    Continent().ContinentDataController().SetMoney(price - 1.0);
    auto* panel =
        Find("Canvas/Main/UnlockLocationSlot/UnlockLocation")->GetComponent<UnlockLocationPanel>();
    EXPECT_FALSE(panel->IsBuyClickable());
    // The 10 above the price must be what is left after the purchase, which shows that the price
    // was taken once and in full.
    Continent().ContinentDataController().SetMoney(price + 10.0);
    EXPECT_TRUE(panel->IsBuyClickable());
    EXPECT_EQ(TextOf(UNLOCK_PRICE), "$ " + DoubleConverter::FormatDouble(price, 100));

    TapNode(UNLOCK_BUY);
    Seconds(0.1);
    EXPECT_TRUE(runtime.Passage().IsBought);
    EXPECT_DOUBLE_EQ(Money(), 10.0);
    EXPECT_FALSE(Shown(UNLOCK_ROOT));
    ASSERT_FALSE(second->Transports().empty());
    TransportComponent* boat = second->Transports().front();
    // A copy of the position, as the boat's transform changes while time runs.
    const platform::Vector3 start = boat->transform().position();
    Seconds(3.0);
    EXPECT_GT(glm::length(boat->transform().position() - start), 0.1f);
}

TEST_F(ContinentHud, NextPassageButtonOnlyForAnAffordableUnlockedPassageNotOnScreen) {
    Start();
    ActivePassageComponent* second = Scene("passage_2");
    ASSERT_NE(second, nullptr);
    const PassageSettings& settings = second->GetPassageComponent()->PassageSettings();
    auto* next =
        Find("Canvas/Main/NextPassageSlot")->GetComponent<GUINextPassageAvailableController>();
    // The controller already names its target while the button is hidden; level and money decide
    // about showing it, not about the choice.
    EXPECT_EQ(next->NextPassage(), second);
    Seconds(1.5);                     // the camera's first move
    EXPECT_FALSE(Shown(NEXT_BUTTON)); // level 1, no money

    while (Level() < settings.LevelToUnlock()) Continent().ContinentDataController().LvlUp();
    Continent().ContinentDataController().SetMoney(settings.Price());
    // Money alone does not refresh the button; a level or a new scene does.
    next->Refresh();
    EXPECT_TRUE(Shown(NEXT_BUTTON));

    TapNode(NEXT_BUTTON);
    Seconds(1.0);
    EXPECT_EQ(PassagesManager::CurrentActivePassage(), second);
    // The passage is still unbought and affordable, but it is now on screen, so there is nothing
    // to lead to.
    EXPECT_FALSE(Shown(NEXT_BUTTON));
}

TEST_F(ContinentHud, DevControlsOnlyInADevRunAndALevelIsClaimedThroughThePopup) {
    Start();
    EXPECT_FALSE(Shown("Canvas/Main/DevControls"));
    // The development flag is given to Start, so the game has to be stopped and started again to
    // change it.
    Stop();

    Start(hudtest::At(12, 0), true);
    ASSERT_TRUE(Shown("Canvas/Main/DevControls"));
    // Fills the experience without taking the level, so the claim still goes through button and
    // popup.
    TapNode("Canvas/Main/DevControls/FillExp");
    Seconds(0.1);
    ASSERT_TRUE(Shown(LEVEL_BUTTON));
    TapNode(LEVEL_BUTTON);
    Seconds(0.1);
    ASSERT_TRUE(Shown(POPUP));
    TapNode("Canvas/LvlUpPopup/Window/Claim");
    Seconds(0.1);
    EXPECT_EQ(Level(), 2);

    const double money = Money();
    TapNode("Canvas/Main/DevControls/Money");
    // Multiplies by ten but counts less than 1 as 1, so an empty purse goes to 10 instead of
    // staying at 0.
    EXPECT_DOUBLE_EQ(Money(), std::max(money, 1.0) * 10.0);
    // In contrast to FillExp, this one raises the level straight away.
    TapNode("Canvas/Main/DevControls/LevelUp");
    EXPECT_EQ(Level(), 3);

    TapNode("Canvas/Main/DevControls/Offline");
    auto* offline = Find("Canvas/OfflineReward")->GetComponent<OfflineRewardPopupScreen>();
    ASSERT_NE(offline, nullptr);
    // The control simulates one hour away, 3600 seconds, and the screen's current reward is the
    // offer's video amount at a multiplier of 5.
    EXPECT_DOUBLE_EQ(
        offline->CurrentReward(),
        OfflineReward::MakeOffer(Continent().CalculateOfflineRewardForTime(3600.0), 5).Video);
}

} // namespace

namespace {

TEST_F(ContinentHud, InTheFutureRevealsTheRewardAfterTheClockAndPaysNothing) {
    Start();
    Modules::UI::UI::Instance()->Open(Modules::UI::PanelIds::InTheFuture);
    engine->RunFrame();
    auto* screen = Find("Canvas/InTheFuture")->GetComponent<InTheFutureScreen>();
    ASSERT_NE(screen, nullptr);
    // An amount chosen by the test, formatted with a unit suffix as 1.23k.
    screen->Initialize(1234.0);
    EXPECT_EQ(TextOf("Canvas/InTheFuture/Window/Reward"), "1.23k");
    EXPECT_TRUE(Shown("Canvas/InTheFuture/Clock"));
    EXPECT_FALSE(Shown("Canvas/InTheFuture/Window"));
    // The clock is on screen for this wait and then gives way to the window with the reward.
    Seconds(1.6);
    EXPECT_FALSE(Shown("Canvas/InTheFuture/Clock"));
    ASSERT_TRUE(Shown("Canvas/InTheFuture/Window"));
    const double before = Money();
    const double income = Continent().CalculateIncomePerSecond();
    testsupport::TapNode("Canvas/InTheFuture/Window/Claim");
    EXPECT_EQ(CurrentPanel(), 1);
    // Only deliveries may have landed meanwhile, never the shown 1234.
    EXPECT_LT(Money() - before, 1234.0);
    // Allows about five seconds of regular income plus 1, a tighter limit than 1234 when income is
    // low.
    EXPECT_LT(Money() - before, income * 5.0 + 1.0);
}

TEST_F(ContinentHud, HardCurrencyLabelFollowsThePreference) {
    Start();
    platform::GameObject* holder = platform::GameObject::Create("HardCurrency");
    auto* text = holder->AddComponent<platform::ui::Text>();
    holder->AddComponent<HardCurrencyController>(text);
    // No frame runs between setting the value and reading the label, so the update must come
    // through the change itself.
    Modules::Saves::Saves::HardCurrency().SetValue(42);
    EXPECT_EQ(text->text(), "42");
    // While inactive the label must not follow, so 42 stays although the value becomes 7.
    holder->SetActive(false);
    Modules::Saves::Saves::HardCurrency().SetValue(7);
    EXPECT_EQ(text->text(), "42");
    // Activating must read the current value again, because the change made in between was missed.
    holder->SetActive(true);
    EXPECT_EQ(text->text(), "7");
}

} // namespace

namespace {

// A claim pays the reward divided by this multiplier, so 0 would give no finite amount, 0.5 would
// pay double and -2 would take money away.
TEST_F(ContinentHud, PopupMultiplierBelowOneCountsAsOne) {
    Start();
    for (double authored : {0.0, 0.5, -2.0}) {
        SCOPED_TRACE(authored);
        platform::GameObject* holder = platform::GameObject::Create("Popup");
        // Built with empty parts, so construction and reward must work without the popup's labels
        // and buttons.
        auto* popup =
            holder->AddComponent<LvlUpPopupScreen>(LvlUpPopupScreen::Parts{}, authored, 3.0);
        EXPECT_EQ(popup->AdsMultiplier(), 1.0);
        EXPECT_TRUE(std::isfinite(popup->SoftReward()));
        platform::GameObject::Destroy(holder);
        // Lets the destruction take effect before the next popup is created.
        engine->RunFrame();
    }
    // The warning must name the field, so that whoever authored the value can find it.
    EXPECT_TRUE(log.Contains("_adsMultiplier"));
}

} // namespace

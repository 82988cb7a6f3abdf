// The reset panel and the reset sequence on the world-map card, driven through the panel's
// real buttons: the figures shown on opening, the sequence's delays, one payment per opening
// whatever the input order, and a sequence that still commits when the card goes away.
#include "economy/ContinentComponent.h"
#include "economy/ContinentResetFixture.h"
#include "economy/ContinentsController.h"
#include "economy/world_map/ContinentInfoPanel.h"
#include "economy/world_map/ResetContinentPanel.h"
#include "economy/world_map/WorldMapContinentController.h"
#include "platform/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_info.h"
#include "platform/ui/text.h"
#include "services/AdvertisingManager.h"
#include "support/IdleGameHarness.h"
#include "support/UiDriver.h"
#include "ui/DataProvider.h"
#include "ui/GUIScreen.h"
#include "ui/UI.h"
#include "ui/UiAnimator.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

using Modules::Saves::Saves;
using QuaveloAdvertising::AdvertisingManager;
using QuaveloAdvertising::VideoOutcome;

namespace {

using resettest::ContinentReset;

// A step whose sums are exact, so the sequence's deadlines land on known frames.
constexpr double STEP = 1.0 / 64.0;

// Handles into the scene that BuildScene makes, so a test can read the panel's labels and the
// card's markers without looking them up by path. None of the pointers owns its object: once a
// test destroys the card or unloads its scene, `card` and `markers` must not be used again.
struct ResetScene {
    WorldMapContinentController* card = nullptr;
    ResetContinentPanel* panel = nullptr;
    platform::ui::Text* description = nullptr;
    platform::ui::Text* adsValue = nullptr;
    platform::ui::Text* multiplier = nullptr;
    platform::GameObject* videoIcon = nullptr;
    platform::GameObject* good = nullptr;
    platform::GameObject* bad = nullptr;
    std::vector<UiAnimator*> markers;
};

// Places a 400 × 150 button around the middle of its parent, moved by `y`. BuildScene uses offsets
// of -200, 0 and 200, so neighbouring buttons keep a gap of 50 and a tap at the middle of one
// cannot land on another.
platform::ui::Button* AddButton(platform::GameObject* parent, const char* name, float y) {
    auto* o = platform::GameObject::Create(name, parent->transform());
    auto* rt = o->AddComponent<platform::ui::RectTransform>();
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetAnchoredPosition({0.0f, y});
    rt->SetSizeDelta({400.0f, 150.0f});
    o->AddComponent<platform::ui::Image>();
    return o->AddComponent<platform::ui::Button>();
}

// Makes a label with an optional starting text. The text matters for labels that serve as a format
// template, such as the description, whose placeholders the panel fills when it gets a card.
platform::ui::Text* AddLabel(platform::GameObject* parent, const char* name,
                             const char* text = "") {
    auto* o = platform::GameObject::Create(name, parent->transform());
    o->AddComponent<platform::ui::RectTransform>();
    auto* t = o->AddComponent<platform::ui::Text>();
    // Labels lie in the same canvas as the buttons, so they must let pointer input through or a
    // tap meant for a button could end on a label.
    t->raycastTarget = false;
    t->SetText(text);
    return t;
}

// Level 20 with two bought passages: a sequence of 0.2 s + 2 × 0.1 s. `cardScene` places the
// card in that scene (the world map) instead of the game scene.
ResetScene BuildScene(idletest::IdleGame& game, platform::Scene* cardScene = nullptr) {
    ResetScene s;
    platform::ui::ScreenInfo::Reset();
    platform::GameObject::Create("EventSystem")->AddComponent<platform::ui::EventSystem>();
    platform::GameObject::Create("Ads")->AddComponent<AdvertisingManager>();
    ContinentComponent& continent = game.Continent();
    // The level-ups come before the passage loop because the loop can only mark passages that the
    // record already holds. The level they reach does not matter, since the record's level is
    // overwritten with 20 afterwards.
    continent.ContinentDataController().LvlUp();
    continent.ContinentDataController().LvlUp();
    game.Frames(1, STEP);
    for (auto& passage : *continent.Record().Passages) passage->IsBought = true;
    // Written straight into the record, so nothing that goes with a real level-up runs. With a
    // reset already counted, level 20 gives a reward of 20 - 1 = 19, the figure most tests below
    // expect.
    continent.Record().Level = 20;

    WorldMapContinentController::Parts card;
    card.continentId = continent.Settings().ContinentId();
    card.continentSettings = &continent.Settings();
    auto* cardObject = cardScene != nullptr ? platform::GameObject::Create("Card", *cardScene)
                                            : platform::GameObject::Create("Card");
    // Three markers for two bought passages: the spare one lets a test see that the sequence skips
    // a passage that is not bought.
    for (int i = 0; i < 3; ++i) {
        auto* marker =
            platform::GameObject::Create(fmt::format("Marker{}", i), cardObject->transform());
        s.markers.push_back(marker->AddComponent<UiAnimator>());
        card.continentsTransforms.push_back(marker);
    }
    // The parts are the constructor argument, so the markers have to be collected in `card` before
    // this line.
    s.card = cardObject->AddComponent<WorldMapContinentController>(card);

    auto* canvas = platform::GameObject::Create("Canvas");
    canvas->AddComponent<platform::ui::Canvas>();
    canvas->AddComponent<platform::ui::RectTransform>()->SetFullStretch();
    auto* root = platform::GameObject::Create("Reset", canvas->transform());
    root->AddComponent<platform::ui::RectTransform>()->SetFullStretch();
    ResetContinentPanel::Parts panel;
    // {0} takes the continent's level and {1} the plain reward, which gives "Reset level 20 for
    // 19". The chained assignments here and below hand the same object to the panel and to the
    // test.
    panel.resetDescriptionLabels.push_back(
        s.description = AddLabel(root, "Description", "Reset level {0} for {1}"));
    panel.adsResetValueLabel = s.adsValue = AddLabel(root, "AdsValue");
    panel.adsMultiplierValueLabel = s.multiplier = AddLabel(root, "Multiplier");
    panel.videoIcon = s.videoIcon = platform::GameObject::Create("VideoIcon", root->transform());
    panel.goodResetLayout = s.good = platform::GameObject::Create("Good", root->transform());
    panel.badResetLayout = s.bad = platform::GameObject::Create("Bad", root->transform());
    panel.resetButton = AddButton(root, "ResetButton", -200.0f);
    panel.resetADSButton = AddButton(root, "VideoButton", 0.0f);
    panel.closeButton = AddButton(root, "CloseButton", 200.0f);
    // The panel starts without a card. Each test either calls SetCard or opens the panel through
    // the UI manager, after it has set the counters that the figures depend on.
    s.panel = root->AddComponent<ResetContinentPanel>(panel);
    game.Frames(1, STEP);
    return s;
}

// These paths repeat the object names used in BuildScene, since nodes are found by name. Renaming
// an object there means changing them here too.
constexpr const char* RESET_BUTTON = "Canvas/Reset/ResetButton";
constexpr const char* VIDEO_BUTTON = "Canvas/Reset/VideoButton";

// Gives direct access to a button so a test can raise onClick itself. That skips the pointer
// events and the frames of a tap, which is how two inputs can fall in one frame. The path must
// name an existing node that carries a Button.
platform::ui::Button& ButtonAt(const char* path) {
    return *testsupport::Node(path)->GetComponent<platform::ui::Button>();
}

} // namespace

TEST_F(ContinentReset, PanelShowsTheFiguresOfTheCardItOpensFor) {
    struct Case {
        const char* name;
        int totalResets;
        int maxResetLevel;
        const char* description;
        const char* adsValue;
        bool videoIcon;
        bool goodHint;
    };
    // The video value is twice the plain one: 2 × 15 = 30 and 2 × 19 = 38. The second row's
    // earlier best reset level of 25 is above the current 20, so the panel has to show the bad
    // hint instead of the good one.
    const Case cases[] = {
        {"first reset: fixed 15, no video icon", 0, 0, "Reset level 20 for 15", "+30", false, true},
        {"later reset below an earlier one", 1, 25, "Reset level 20 for 19", "+38", true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        AdvertisingManager::SetOutcome(VideoOutcome::Grant);
        idletest::IdleGame& game = StartGame(false);
        ResetScene s = BuildScene(game);
        // Both values must be in place before SetCard, because the labels are read right after it
        // with no frame in between. Setting them later would leave the figures of the old values
        // on show.
        Saves::TotalResetsCount().SetValue(k.totalResets);
        game.Continent().Record().MaxResetLevel = k.maxResetLevel;
        s.panel->SetCard(s.card);
        EXPECT_EQ(s.description->text(), k.description);
        EXPECT_EQ(s.adsValue->text(), k.adsValue);
        EXPECT_EQ(s.multiplier->text(), "X2");
        EXPECT_EQ(s.videoIcon->activeSelf(), k.videoIcon);
        EXPECT_EQ(s.good->activeSelf(), k.goodHint);
        EXPECT_EQ(s.bad->activeSelf(), !k.goodHint);
        // The forced outcome is set through a static call and outlives the row, so it is cleared
        // before the next row or test.
        AdvertisingManager::SetOutcome(std::nullopt);
    }
}

TEST_F(ContinentReset, SequencePlaysOneEffectPerBoughtPassageThenCommits) {
    idletest::IdleGame& game = StartGame(false);
    ResetScene s = BuildScene(game);
    // One earlier reset takes the reward off the fixed 15 of a first reset and makes it follow the
    // level, hence the 19 paid at the end.
    Saves::TotalResetsCount().SetValue(1);
    s.panel->SetCard(s.card);
    // The click lands in the up frame's events; that frame's update counts 1/64 s.
    testsupport::TapNode(RESET_BUTTON);
    ASSERT_TRUE(s.card->IsResetRunning());
    game.Frames(12, STEP); // 13/64 s: the first effect only
    EXPECT_EQ(s.card->ResetEffectsPlayed(), 1);
    EXPECT_EQ(s.markers[0]->LastTrigger(), "Destroy");
    EXPECT_EQ(s.markers[2]->TriggerCount(), 0) << "marker of a passage that is not bought";
    game.Frames(10, STEP); // 23/64 s: both effects, not committed
    EXPECT_EQ(s.card->ResetEffectsPlayed(), 2);
    EXPECT_TRUE(s.card->IsResetRunning());
    // The reward belongs to the commit and not to the effects, so the balance is still empty
    // although both effects have played.
    EXPECT_EQ(Saves::Doubloon().Value(), 0.0);
    game.Frames(4, STEP); // 27/64 s > 0.4 s
    EXPECT_FALSE(s.card->IsResetRunning());
    EXPECT_EQ(Saves::Doubloon().Value(), 19.0);
    // The commit does three things together: it pays the doubloons, puts the level back to 1 and
    // raises the reset count from 1 to 2.
    EXPECT_EQ(game.Continent().Record().Level, 1);
    EXPECT_EQ(Saves::TotalResetsCount().Value(), 2);
}

// A reset leaves the shared money balance alone, and the shipped panel must say so: it once told
// the player that the money goes.
TEST_F(ContinentReset, ShippedPanelTellsWhatAResetKeeps) {
    idletest::IdleGame& game = StartGame(false);
    ResetScene s = BuildScene(game);
    Saves::TotalResetsCount().SetValue(1);
    auto& data = game.Continent().ContinentDataController();
    data.SetMoney(1234.0);
    s.panel->SetCard(s.card);
    testsupport::TapNode(RESET_BUTTON);
    // 40 frames are 0.625 s, past the 0.4 s that the sequence takes.
    game.Frames(40, STEP);
    // Stops the test if no reset took place. Without a reset the money would be unchanged anyway
    // and the next check would prove nothing.
    ASSERT_EQ(game.Continent().Record().Level, 1);
    EXPECT_EQ(data.Money(), 1234.0);

    // Reads the layout from the content sources, not from a test copy, so a change to the panel's
    // wording is checked here. The panel built by BuildScene has none of these texts.
    std::ifstream in(std::string(QUAVELO_SOURCE_CONTENT_DIR) + "/ui/panels/ResetProgress.json");
    ASSERT_TRUE(in.good());
    const nlohmann::json layout = nlohmann::json::parse(in);
    std::string loses, keeps;
    // Looks exactly two levels down: the windows at the top and the lines directly inside them. A
    // window without children counts as empty, and lines without a text block are skipped. Moving
    // the two lines deeper would leave both strings empty.
    for (const auto& window : layout.at("children"))
        for (const auto& line : window.value("children", nlohmann::json::array())) {
            if (!line.contains("text")) continue;
            std::string text = line.at("text").value("text", "");
            // Lower case lets "Money" match the search for "money". The cast to unsigned char is
            // needed because std::tolower is undefined for negative values, which a plain char can
            // hold for bytes outside ASCII.
            for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (line.value("name", "") == "Loses") loses = text;
            if (line.value("name", "") == "Keeps") keeps = text;
        }
    // An empty string contains no "money", so the check on `loses` would pass even if the line had
    // been renamed or removed. These two asserts rule that out.
    ASSERT_FALSE(loses.empty());
    ASSERT_FALSE(keeps.empty());
    EXPECT_EQ(loses.find("money"), std::string::npos) << loses;
    EXPECT_NE(keeps.find("money"), std::string::npos) << keeps;
}

// Two inputs on one opening of the panel; exactly one reset pays, with the reward of the input
// that started it.
TEST_F(ContinentReset, OneOpeningPaysOnceWhateverTheInputs) {
    // The order of the two inputs and whether frames run between them. The first three values
    // raise both clicks in one frame; the last three let the video's answer arrive before Reset is
    // pressed.
    enum class Input {
        ResetTwiceInOneFrame,
        ResetThenVideo,
        VideoPendingThenReset,
        VideoGrantThenReset,
        VideoFailThenReset,
        UnavailableThenReset
    };
    struct Case {
        const char* name;
        Input input;
        double paid;
    };
    // 19 is the plain reward and 38 the doubled one. A pending video already counts as the chosen
    // input, so the Reset press after it does not turn 38 into 19. A failed or unavailable video
    // leaves the opening free, and Reset then pays 19.
    const Case cases[] = {
        {"two taps on Reset in the same frame", Input::ResetTwiceInOneFrame, 19.0},
        {"Reset, then Video in the same frame", Input::ResetThenVideo, 19.0},
        {"Video pending, then Reset", Input::VideoPendingThenReset, 38.0},
        {"Video granted, then Reset", Input::VideoGrantThenReset, 38.0},
        {"Video failed, then Reset", Input::VideoFailThenReset, 19.0},
        {"Video unavailable, then Reset", Input::UnavailableThenReset, 19.0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Only two rows force a bad answer. The row with Reset before Video also runs with Grant,
        // so it shows that a video which would have been granted cannot lift a reset that has
        // already started from 19 to 38.
        AdvertisingManager::SetOutcome(k.input == Input::VideoFailThenReset ? VideoOutcome::Fail
                                       : k.input == Input::UnavailableThenReset
                                           ? VideoOutcome::Unavailable
                                           : VideoOutcome::Grant);
        idletest::IdleGame& game = StartGame(false);
        ResetScene s = BuildScene(game);
        // Saved values can carry over from the row before, so the balance and the reset count are
        // set again for each row instead of relying on the restart.
        Saves::Doubloon().SetValue(0.0);
        Saves::TotalResetsCount().SetValue(1);
        s.panel->SetCard(s.card);
        platform::ui::Button& reset = ButtonAt(RESET_BUTTON);
        platform::ui::Button& video = ButtonAt(VIDEO_BUTTON);
        switch (k.input) {
        case Input::ResetTwiceInOneFrame:
            reset.onClick.Raise();
            reset.onClick.Raise();
            break;
        case Input::ResetThenVideo:
            reset.onClick.Raise();
            video.onClick.Raise();
            break;
        case Input::VideoPendingThenReset:
            video.onClick.Raise();
            reset.onClick.Raise();
            break;
        case Input::VideoGrantThenReset:
        case Input::VideoFailThenReset:
        case Input::UnavailableThenReset:
            video.onClick.Raise();
            game.Frames(8, STEP); // the answer and its callbacks, one per frame
            reset.onClick.Raise();
            break;
        }
        // 128 frames are 2 s, five times the length of the sequence. A second payment or a late
        // video answer would have shown up by then.
        game.Frames(128, STEP);
        EXPECT_EQ(Saves::Doubloon().Value(), k.paid);
        EXPECT_EQ(Saves::TotalResetsCount().Value(), 2) << "reset exactly once";
        EXPECT_FALSE(s.card->IsResetRunning());
        AdvertisingManager::SetOutcome(std::nullopt);
    }
}

// Exercises the card's own guard, apart from the panel's: StartResetSequence returns true when it
// starts the sequence and false while one is running. Its argument is the number of doubloons paid
// at the commit.
TEST_F(ContinentReset, CardRunsOneSequenceAtATime) {
    idletest::IdleGame& game = StartGame(false);
    ResetScene s = BuildScene(game);
    Saves::TotalResetsCount().SetValue(1);
    ASSERT_TRUE(s.card->StartResetSequence(19.0));
    EXPECT_FALSE(s.card->StartResetSequence(19.0));
    // A new opening of the panel while the sequence runs cannot start another.
    s.panel->SetCard(s.card);
    testsupport::TapNode(RESET_BUTTON);
    // Long enough for the first sequence to finish and for a wrongly started second one to pay as
    // well, which would leave 38 and a count of 3.
    game.Frames(128, STEP);
    EXPECT_EQ(Saves::Doubloon().Value(), 19.0);
    EXPECT_EQ(Saves::TotalResetsCount().Value(), 2);
}

// The player leaves the world map while the sequence runs: the reset happens at that moment,
// once, and never again when the time it would have ended comes.
TEST_F(ContinentReset, CardLeavingMidSequenceCommitsOnce) {
    // Three ways for the card to go away. Only a disabled card still exists afterwards, which is
    // why the check after switching it on again is limited to that case.
    enum class Leave { Disable, Destroy, UnloadWorldMap };
    const std::pair<const char*, Leave> cases[] = {
        {"card disabled", Leave::Disable},
        {"card destroyed", Leave::Destroy},
        {"\"WorldMap\" unloaded", Leave::UnloadWorldMap},
    };
    for (const auto& [name, leave] : cases) {
        SCOPED_TRACE(name);
        idletest::IdleGame& game = StartGame(false);
        platform::Scene* worldMap = nullptr;
        // The scene has to be loaded before BuildScene so the card can be created inside it. The
        // panel and canvas stay in the game scene, so unloading the world map takes away the card
        // alone.
        if (leave == Leave::UnloadWorldMap) {
            platform::SceneManager::LoadScene(ContinentsController::WORLD_MAP_SCENE);
            game.Frames(1, STEP);
            worldMap =
                platform::SceneManager::GetSceneByName(ContinentsController::WORLD_MAP_SCENE);
            // A null scene would make BuildScene place the card in the game scene. Unloading the
            // world map would then not touch the card, and the row would test something else.
            ASSERT_NE(worldMap, nullptr);
        }
        ResetScene s = BuildScene(game, worldMap);
        Saves::Doubloon().SetValue(0.0);
        Saves::TotalResetsCount().SetValue(1);
        ASSERT_TRUE(s.card->StartResetSequence(19.0));
        // 7/64 s is about 0.11 s, before the first effect at 0.2 s, so the balance checked next
        // must still be 0.
        game.Frames(7, STEP); // about 0.1 s
        ASSERT_EQ(Saves::Doubloon().Value(), 0.0);
        switch (leave) {
        case Leave::Disable:
            s.card->gameObject().SetActive(false);
            break;
        case Leave::Destroy:
            platform::GameObject::Destroy(&s.card->gameObject());
            break;
        case Leave::UnloadWorldMap:
            platform::SceneManager::UnloadScene(ContinentsController::WORLD_MAP_SCENE);
            break;
        }
        // Two seconds go past the moment the sequence would have ended by itself. A second commit
        // at that time would pay another 19 and raise the count to 3.
        game.Frames(128, STEP);
        EXPECT_EQ(Saves::Doubloon().Value(), 19.0);
        EXPECT_EQ(game.Continent().Record().Level, 1);
        EXPECT_EQ(Saves::TotalResetsCount().Value(), 2);
        if (leave == Leave::Disable) {
            s.card->gameObject().SetActive(true);
            game.Frames(64, STEP);
            EXPECT_EQ(Saves::Doubloon().Value(), 19.0) << "enabled again: nothing more";
        }
    }
}

// A reset video answered after its card or its opening is gone pays nothing and resets
// nothing.
TEST_F(ContinentReset, LateResetVideoIsDropped) {
    // Both cases cut the link between the video request and its answer. Opening the panel again
    // with the very same card is enough, because the answer belongs to one opening and not to the
    // card.
    enum class Gone { CardDestroyed, PanelReopened };
    const std::pair<const char*, Gone> cases[] = {
        {"card destroyed before the grant", Gone::CardDestroyed},
        {"panel opened again before the grant", Gone::PanelReopened},
    };
    for (const auto& [name, gone] : cases) {
        SCOPED_TRACE(name);
        AdvertisingManager::SetOutcome(VideoOutcome::Grant);
        idletest::IdleGame& game = StartGame(false);
        ResetScene s = BuildScene(game);
        Saves::Doubloon().SetValue(0.0);
        Saves::TotalResetsCount().SetValue(1);
        s.panel->SetCard(s.card);
        // No frame runs between this click and the change below, so the request is still waiting
        // for its answer when the card or the opening goes.
        ButtonAt(VIDEO_BUTTON).onClick.Raise();
        if (gone == Gone::CardDestroyed)
            platform::GameObject::Destroy(&s.card->gameObject());
        else
            s.panel->SetCard(s.card);
        game.Frames(128, STEP);
        EXPECT_EQ(Saves::Doubloon().Value(), 0.0);
        EXPECT_EQ(Saves::TotalResetsCount().Value(), 1);
        // Level 20 and a count of 1 show that no reset ran. The balance alone could not tell that
        // from a reset that paid nothing.
        EXPECT_EQ(game.Continent().Record().Level, 20);
        AdvertisingManager::SetOutcome(std::nullopt);
    }
}

// Through the panel manager: the card's data reaches the panel on opening, a reset hides it,
// and a second after the commit the continent's info panel opens on the fresh level.
TEST_F(ContinentReset, ResetFromTheOpenedPanelEndsOnTheInfoPanel) {
    idletest::IdleGame& game = StartGame(false);
    ResetScene s = BuildScene(game);
    Saves::TotalResetsCount().SetValue(1);
    platform::GameObject* canvas = testsupport::Node("Canvas");
    auto* main = platform::GameObject::Create("Main", canvas->transform());
    main->AddComponent<platform::ui::RectTransform>()->SetFullStretch();
    main->AddComponent<Modules::UI::GUIScreen>(Modules::UI::ToInt(Modules::UI::PanelIds::Main));
    auto* info = platform::GameObject::Create("Info", canvas->transform());
    info->AddComponent<platform::ui::RectTransform>()->SetFullStretch();
    ContinentInfoPanel::Parts infoParts;
    // Only the level label is given, as it is the one the last check reads.
    infoParts.continentLevelLabel = AddLabel(info, "Level");
    info->AddComponent<ContinentInfoPanel>(infoParts);
    Modules::UI::UI::Setup setup;
    // The manager switches between these three panels, so the reset panel built by BuildScene has
    // to be listed next to the main and info panels.
    setup.canvasPanels = {main, &s.panel->gameObject(), info};
    auto* ui = canvas->AddComponent<Modules::UI::UI>(std::move(setup));
    game.Frames(2, STEP);

    const Modules::UI::DataProvider data(s.card);
    // This test makes no SetCard call of its own. The card travels inside the provider, and the
    // description below shows that the panel took it while opening.
    ui->Open(Modules::UI::PanelIds::ResetProgress, &data);
    game.Frames(2, STEP);
    ASSERT_EQ(ui->CurrentPanelId(), Modules::UI::ToInt(Modules::UI::PanelIds::ResetProgress));
    EXPECT_EQ(s.description->text(), "Reset level 20 for 19") << "the card's data on opening";
    testsupport::TapNode(RESET_BUTTON);
    game.Frames(2, STEP);
    EXPECT_NE(ui->CurrentPanelId(), Modules::UI::ToInt(Modules::UI::PanelIds::ResetProgress));
    // Counted from the tap, the commit comes after about 26 frames and this check after about 35,
    // so the reward is paid but the info panel is not yet due. The next 70 frames lead to about
    // 105, past the 90 or so at which it opens.
    game.Frames(32, STEP); // past the commit at 0.4 s
    EXPECT_EQ(Saves::Doubloon().Value(), 19.0);
    EXPECT_NE(ui->CurrentPanelId(), Modules::UI::ToInt(Modules::UI::PanelIds::ContinentInfo));
    game.Frames(70, STEP); // a second later
    EXPECT_EQ(ui->CurrentPanelId(), Modules::UI::ToInt(Modules::UI::PanelIds::ContinentInfo));
    EXPECT_EQ(infoParts.continentLevelLabel->text(), "LVL 1");
}

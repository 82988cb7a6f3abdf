// The game's UI as authored: the HUD prefab opens as panel Main, the gear opens the settings
// popup whose switches flip and store their preferences, its backdrop stops taps, and closing
// removes it. Every shipped panel prefab builds without faults.
#include "core/GameEvents.h"
#include "core/Saves.h"
#include "platform/app.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object_template.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/ui/image.h"
#include "platform/ui/node_path.h"
#include "platform/ui/prefab.h"
#include "platform/ui/screen_info.h"
#include "platform/ui/text.h"
#include "support/ScratchFolder.h"
#include "support/UiDriver.h"
#include "ui/GameScreen.h"
#include "ui/GameUi.h"
#include "ui/SettingsPanel.h"
#include "ui/UI.h"
#include "ui/UiComponentTypes.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <iterator>

using Modules::Saves::Saves;

namespace {

// Runs the game's own UI builder in a headless engine. As a member, log is capturing before SetUp
// begins, so it also holds the lines of the first panel opening; taps counts the taps that got
// through the UI to the game.
struct GameUiInput : ::testing::Test {
    std::unique_ptr<platform::Engine> engine;
    platform::LogCapture log;
    int taps = 0;

    // The error count is process-wide: count only this case's errors.
    std::int64_t errorsBefore = 0;

    // The scratch folder is set before the engine and the saves are used, so that the cases work
    // on preferences of their own. ScreenInfo is static, and its reset removes the insets left by
    // a case that set a notch. The frame after LoadScene lets the scene come up before a case
    // looks at it.
    void SetUp() override {
        errorsBefore = platform::Log::ErrorCount();
        platform::Log::SetQuiet(true);
        platform::Application::SetPersistentDataPath(testsupport::MakeScratchFolder());
        platform::ui::ScreenInfo::Reset();
        engine = std::make_unique<platform::Engine>(platform::EngineConfig{});
        platform::Time::SetTargetFrameRate(60);
        platform::SceneManager::Register("UiTest",
                                         [](platform::Scene& s) { Quavelo::BuildGameUi(s); });
        platform::SceneManager::LoadScene("UiTest");
        engine->RunFrame();
        GameScreen::OnTapButtonClicked.Add(this, "taps", [this] { ++taps; });
    }
    // OnTapButtonClicked is static and its listener holds this fixture, so it is removed first.
    // Saves and the prefs store are dropped only after the engine and its components are gone.
    void TearDown() override {
        GameScreen::OnTapButtonClicked.Remove(this, "taps");
        engine.reset();
        Saves::Reset();
        platform::PrefsStore::ResetInstance();
    }

    // Looks only at direct children of the canvas. A closed popup can still hang in the tree until
    // its destruction is carried out, so those with a pending request are left out.
    std::vector<platform::GameObject*> Popups() const {
        std::vector<platform::GameObject*> out;
        for (auto* t : testsupport::Node("Canvas")->transform().children())
            if (t->gameObject().name() == "Settings" && !t->gameObject().IsDestroyRequested())
                out.push_back(&t->gameObject());
        return out;
    }
};

} // namespace

TEST_F(GameUiInput, HudOpensAsMainWithItsNodes) {
    ASSERT_NE(Modules::UI::UI::Instance(), nullptr);
    EXPECT_EQ(Modules::UI::UI::Instance()->CurrentPanelId(), 1);
    EXPECT_TRUE(log.Contains("panel Main (1) opened"));
    EXPECT_EQ(platform::Log::ErrorCount() - errorsBefore, 0);
    for (const char* path :
         {"Canvas/Main/TopBar/MoneyBar/Coin", "Canvas/Main/TopBar/MoneyBar/MoneyText",
          "Canvas/Main/TopBar/LevelBar/LevelButton", "Canvas/Main/TopBar/SettingsButton",
          "Canvas/Main/PassageUpgradeSlots", "Canvas/Main/BoosterSlots",
          "Canvas/Main/NextPassageSlot"}) {
        SCOPED_TRACE(path);
        EXPECT_NE(testsupport::Node(path), nullptr);
    }
    // No continent yet: the money label shows nothing.
    auto* money = testsupport::Node("Canvas/Main/TopBar/MoneyBar/MoneyText");
    EXPECT_EQ(money->GetComponent<platform::ui::Text>()->text(), "");
    // The top bar sits at the top of the screen, inside it.
    platform::Rect bar = testsupport::NodeScreenRect("Canvas/Main/TopBar");
    // Screen y grows upwards from the bottom edge, so a yMax of 1920 is the top of the 1080 x 1920
    // screen.
    EXPECT_FLOAT_EQ(bar.yMax(), 1920.0f);
    EXPECT_FLOAT_EQ(bar.width, 1080.0f);
}

TEST_F(GameUiInput, HudPiecesStayApart) {
    // Each piece is tapped or read on its own: none may cover another (the map button once hid
    // the doubloon count), also on a notched screen, where the top bar grows.
    const char* pieces[] = {"Canvas/Main/TopBar",
                            "Canvas/Main/TopBar/DoubloonBar",
                            "Canvas/Main/WorldMapSlot",
                            "Canvas/Main/FPSSlot",
                            "Canvas/Main/BoosterSlots",
                            "Canvas/Main/NextPassageSlot",
                            "Canvas/Main/PassageUpgradeSlots"};
    // Strict comparisons let neighbours share an edge: spans of 0 to 100 and 100 to 200 fail 100 <
    // 100 and count as apart. All four tests must hold for an overlap, so being clear on one axis
    // is enough.
    const auto overlap = [](const platform::Rect& a, const platform::Rect& b) {
        return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() &&
               b.yMin() < a.yMax();
    };
    // The second 0 checks that the inset is given back: if showing a piece again added to its last
    // offset instead of starting from the authored place, the third pass and the position check at
    // the end are there to notice.
    for (const float notch : {0.0f, 120.0f, 0.0f}) {
        SCOPED_TRACE(notch);
        platform::ui::ScreenInfo::SetSafeAreaInsets(notch, 0.0f);
        // The pieces take the inset when they are shown, as with every opening of the HUD.
        for (const char* path : pieces) {
            testsupport::Node(path)->SetActive(false);
            testsupport::Node(path)->SetActive(true);
        }
        // Seven pieces make 21 pairs, each compared once because j starts above i. The doubloon
        // bar is a child of TopBar in the tree, yet this pair is checked too, so it has to hang
        // outside its parent's rectangle.
        for (std::size_t i = 0; i < std::size(pieces); ++i) {
            const platform::Rect a = testsupport::NodeScreenRect(pieces[i]);
            ASSERT_GT(a.width * a.height, 0.0f) << pieces[i];
            for (std::size_t j = i + 1; j < std::size(pieces); ++j) {
                const platform::Rect b = testsupport::NodeScreenRect(pieces[j]);
                EXPECT_FALSE(overlap(a, b))
                    << pieces[i] << " [" << a.x << "," << a.y << " " << a.width << "x" << a.height
                    << "] covers " << pieces[j] << " [" << b.x << "," << b.y << " " << b.width
                    << "x" << b.height << "]";
            }
        }
    }
    // Back without a notch, the pieces are where they started.
    EXPECT_FLOAT_EQ(testsupport::NodeScreenRect("Canvas/Main/WorldMapSlot").yMax(),
                    1920.0f - 310.0f);
}

TEST_F(GameUiInput, GearOpensSettingsWhoseSwitchesFlipAndStore) {
    // The two settings start in opposite states, so one tap on each covers both directions, ON to
    // OFF and OFF to ON.
    Saves::SoundSetting().SetValue(1);
    Saves::VibrationSetting().SetValue(0);
    testsupport::TapNode("Canvas/Main/TopBar/SettingsButton");
    EXPECT_EQ(taps, 0);
    ASSERT_EQ(Popups().size(), 1u);
    engine->RunFrame();
    auto value = [](const char* row) {
        return std::string(
            testsupport::Node(std::string("Canvas/Settings/Window/Rows/") + row + "/Value")
                ->GetComponent<platform::ui::Text>()
                ->text());
    };
    EXPECT_EQ(value("Sound"), "ON");
    EXPECT_EQ(value("Vibration"), "OFF");
    testsupport::TapNode("Canvas/Settings/Window/Rows/Sound");
    testsupport::TapNode("Canvas/Settings/Window/Rows/Vibration");
    EXPECT_EQ(value("Sound"), "OFF");
    EXPECT_EQ(value("Vibration"), "ON");
    EXPECT_EQ(Saves::SoundSetting().Value(), 0);
    EXPECT_EQ(Saves::VibrationSetting().Value(), 1);
    // The default of -1 tells a missing key from a stored 0, and the read goes to the store
    // directly instead of through Saves.
    EXPECT_EQ(platform::PrefsStore::Instance().GetInt("SoundSetting", -1), 0);
    // The backdrop takes taps without passing them on.
    testsupport::PointerDown(100.0f, 300.0f);
    testsupport::PointerUp(100.0f, 300.0f);
    EXPECT_EQ(taps, 0);
    // Outside development runs the debug entry is hidden.
    EXPECT_FALSE(testsupport::Node("Canvas/Settings/Window/Debug")->activeSelf());
    testsupport::TapNode("Canvas/Settings/Window/Close");
    engine->RunFrame();
    EXPECT_TRUE(Popups().empty());
    // The same point as before: with the popup gone the tap reaches the game, which shows that it
    // was the backdrop and not the place that stopped the first one.
    testsupport::PointerDown(100.0f, 300.0f);
    testsupport::PointerUp(100.0f, 300.0f);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(Modules::UI::UI::Instance()->CurrentPanelId(), 1);
}

// The info bar lies over the HUD, outside the panel history: it appears with the game and shows
// its world-map part (the continent's money, inside the screen) on the world map.
TEST_F(GameUiInput, InfoBarFollowsTheGameAndTheMaps) {
    // The scene builds nothing, so what appears after the load comes from the info bar itself,
    // which has to outlive the scene change together with its canvas.
    platform::SceneManager::Register("WorldMap", [](platform::Scene&) {});
    ASSERT_NE(testsupport::Node("Canvas/InfoBar"), nullptr);
    EXPECT_FALSE(testsupport::Node("Canvas/InfoBar/Bar")->activeSelf()) << "before the game starts";
    GameEvents::OnGameStarted.Raise();
    EXPECT_TRUE(testsupport::Node("Canvas/InfoBar/Bar")->activeSelf());
    EXPECT_FALSE(testsupport::Node("Canvas/InfoBar/Bar/World")->activeSelf());
    platform::SceneManager::LoadScene("WorldMap");
    engine->RunFrame();
    // activeInHierarchy also needs the parents to be active, so this covers Bar as well as World.
    EXPECT_TRUE(testsupport::Node("Canvas/InfoBar/Bar/World")->activeInHierarchy());
    EXPECT_FALSE(testsupport::Node("Canvas/InfoBar/Fade")->activeSelf());
    const platform::Rect pill = testsupport::NodeScreenRect("Canvas/InfoBar/Bar/World/MoneyBar");
    EXPECT_GE(pill.xMin(), 0.0f);
    EXPECT_LE(pill.xMax(), platform::ui::ScreenInfo::width());
    EXPECT_GE(pill.yMin(), 0.0f);
    // Taps go through it to the map.
    EXPECT_FALSE(testsupport::Node("Canvas/InfoBar/Bar/World/MoneyBar")
                     ->GetComponent<platform::ui::Image>()
                     ->raycastTarget);
    EXPECT_EQ(Modules::UI::UI::Instance()->CurrentPanelId(), 1) << "no panel of the history";
}

// The settings popup's vibration switch shows only where the default touch layers are in use.
TEST_F(GameUiInput, VibrationSwitchShowsWithDefaultTouchLayersAndFlips) {
    Saves::VibrationSetting().SetValue(0);
    testsupport::TapNode("Canvas/Main/TopBar/SettingsButton");
    engine->RunFrame();
    auto* vibro = testsupport::Node("Canvas/Settings/Window/VibroSwitch");
    ASSERT_NE(vibro, nullptr);
    EXPECT_FALSE(vibro->activeSelf());
    // No frame runs between the change and the check, so the open popup has to follow the setting
    // as it changes and not on its next opening.
    Saves::IsDefaultTouchLayers().SetValue(1);
    EXPECT_TRUE(vibro->activeSelf());
    EXPECT_TRUE(testsupport::Node("Canvas/Settings/Window/VibroSwitch/Off")->activeSelf());
    testsupport::TapNode("Canvas/Settings/Window/VibroSwitch");
    EXPECT_EQ(Saves::VibrationSetting().Value(), 1);
    EXPECT_TRUE(testsupport::Node("Canvas/Settings/Window/VibroSwitch/On")->activeSelf());
    EXPECT_FALSE(testsupport::Node("Canvas/Settings/Window/VibroSwitch/Off")->activeSelf());
    Saves::IsDefaultTouchLayers().SetValue(0);
}

TEST_F(GameUiInput, DevRunsOfferTheDebugPanel) {
    // Dev mode is a static of SettingsPanel and not tied to this engine. It is set before the
    // popup opens and turned off afterwards, because the settings case expects Debug to be hidden.
    Quavelo::SettingsPanel::SetDevMode(true);
    testsupport::TapNode("Canvas/Main/TopBar/SettingsButton");
    ASSERT_TRUE(testsupport::Node("Canvas/Settings/Window/Debug")->activeSelf());
    testsupport::TapNode("Canvas/Settings/Window/Debug");
    EXPECT_EQ(Modules::UI::UI::Instance()->CurrentPanelId(), 10);
    Quavelo::SettingsPanel::SetDevMode(false);
}

// Walks the folder, so a new prefab is covered without being listed here. The file's stem is the
// prefab's name and must also be the name of its root object. A missing folder makes
// directory_iterator throw, and the lower bound of 3 stops a nearly empty one from passing with
// little tested.
TEST_F(GameUiInput, EveryShippedPrefabBuilds) {
    const std::string dir = std::string(QUAVELO_TEST_DIR) + "/../content/ui/panels";
    int built = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        platform::GameObject* o = platform::Instantiate(platform::ui::Prefabs::Panel(name));
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->name(), name);
        ++built;
    }
    EXPECT_GE(built, 3);
    EXPECT_EQ(platform::Log::ErrorCount() - errorsBefore, 0);
}

// Pairs a faulty prefab with a fragment that the error text must hold next to the file name. The
// faults are an unknown component, a size with one number, an unknown key, a node path that leads
// nowhere, an unknown colour name and a component without its _id.
TEST_F(GameUiInput, PrefabFaultsNameTheFileAndField) {
    struct Case {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {R"({"name": "A", "components": [{"type": "NoSuchThing"}]})", "registered component type"},
        {R"({"name": "A", "rect": {"size": [1]}})", "[x, y]"},
        {R"({"name": "A", "colour": 3})", "colour"},
        {R"({"name": "A", "components": [{"type": "MoneyLabel", "_moneyLabel": "Nope"}]})",
         "no node at path \"Nope\""},
        {R"({"name": "A", "image": {"color": "no_such_colour"}})", "no_such_colour"},
        {R"({"name": "A", "components": [{"type": "OpenScreenButton"}]})", "_id"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        auto* root = platform::GameObject::Create("Root");
        try {
            platform::ui::Prefabs::Build(*root, nlohmann::json::parse(c.json), "test.json");
            // Reached only when Build accepts the faulty prefab. It records the failure without
            // leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "no fault reported";
        } catch (const platform::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("test.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        // A fault can leave a half-built tree under Root. Destroying it and running a frame lets
        // the next case start without those nodes.
        platform::GameObject::Destroy(root);
        engine->RunFrame();
    }
}

// The tap count is the measure: 1 before the fade, still 1 while it is partly visible, 2 once it
// is gone. The tapped point has to stay clear of the HUD's buttons, or the first tap would not
// count either.
TEST_F(GameUiInput, FadeBlocksTapsExactlyWhileVisible) {
    auto* ui = Modules::UI::UI::Instance();
    auto* fade = ui->FadeObject()->GetComponent<platform::ui::Image>();
    auto tap = [] {
        testsupport::PointerDown(540.0f, 800.0f);
        testsupport::PointerUp(540.0f, 800.0f);
    };
    tap();
    EXPECT_EQ(taps, 1);
    int faded = 0;
    ui->Fade(0.2f, [&] { ++faded; });
    // Two frames at 60 per second are about 0.033 s of the 0.2 s fade, so the alpha lies strictly
    // between its ends. The 0.3 s that follow carry it past the end, by which time the callback
    // must have run exactly once.
    testsupport::AdvanceFrames(2);
    EXPECT_GT(fade->color.a, 0.0f);
    EXPECT_LT(fade->color.a, 1.0f);
    tap();
    EXPECT_EQ(taps, 1);
    testsupport::AdvanceSeconds(0.3f);
    EXPECT_EQ(faded, 1);
    EXPECT_EQ(fade->color.a, 1.0f);
    // A zero duration has to finish within the call, without a frame, and accept an empty
    // callback. The NaN check guards against a division by that zero reaching the colour.
    ui->UnFade(0.0f, {});
    EXPECT_EQ(fade->color.a, 0.0f);
    EXPECT_FALSE(std::isnan(fade->color.r));
    tap();
    EXPECT_EQ(taps, 2);
    // A fade stays on top of popups opened after it.
    ui->CreateSinglePanel(Modules::UI::PanelIds::Settings);
    EXPECT_EQ(&testsupport::Node("Canvas")->transform().children().back()->gameObject(),
              ui->FadeObject());
}

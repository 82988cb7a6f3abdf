// A headless game with the passage-wide upgrade buttons on a game screen: the idle fixture
// content, an event system and a canvas whose Main screen holds the upgrade controller and its
// three buttons, the advertising stand-in, and a money watch that fails the test the moment the
// balance goes below zero.
#pragma once

#include "economy/Purchases.h"
#include "passages/upgrade_panel/GeneralTransportUpgradesController.h"
#include "passages/upgrade_panel/UpgradeButton.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_info.h"
#include "platform/ui/text.h"
#include "services/AdvertisingManager.h"
#include "support/IdleGameHarness.h"
#include "support/UiDriver.h"
#include "ui/GameScreen.h"
#include "ui/VibrationConfig.h"

#include <string>

namespace upgradetest {

// The order matters: a button's position here is its index in UpgradeWorld::views. The same
// strings name the scene nodes, which is how PathOf finds them.
inline const char* const BUTTON_IDS[] = {"upgrade_income", "upgrade_capacity", "upgrade_duration"};

// Plain pointers into the scene, filled by AddButton. The game objects own the components, so a
// view is valid only as long as its scene.
struct ButtonView {
    UpgradeButton* button = nullptr;
    platform::ui::Text* level = nullptr;
    platform::ui::Text* price = nullptr;
    platform::GameObject* marker = nullptr;
    platform::GameObject* videoRoot = nullptr;
    platform::GameObject* priceRoot = nullptr;
};

// SetUp builds the scene once per test, Press and Release then send pointers to the buttons by
// their place on the screen, and Level and View read back the result. Table-driven tests call
// FreshGame between rows instead of rebuilding everything.
class UpgradeWorld : public idletest::IdleTest {
protected:
    void SetUp() override {
        IdleTest::SetUp();
        platform::ui::ScreenInfo::Reset();
        QuaveloAdvertising::AdvertisingManager::SetOutcome(QuaveloAdvertising::VideoOutcome::Grant);
        StartGame(false);
        platform::GameObject::Create("EventSystem")->AddComponent<platform::ui::EventSystem>();
        platform::GameObject::Create("Ads")->AddComponent<QuaveloAdvertising::AdvertisingManager>();
        auto* canvas = platform::GameObject::Create("Canvas");
        canvas->AddComponent<platform::ui::Canvas>();
        canvas->AddComponent<platform::ui::RectTransform>()->SetFullStretch();
        main = platform::GameObject::Create("Main", canvas->transform());
        main->AddComponent<platform::ui::RectTransform>()->SetFullStretch();
        // The colour has zero alpha, so nothing is drawn, but the image gives Main a full-size
        // graphic for pointers that miss the buttons.
        main->AddComponent<platform::ui::Image>()->color = {0, 0, 0, 0};
        main->AddComponent<GameScreen>(&vibration);
        auto* holder = platform::GameObject::Create("Upgrades", main->transform());
        holder->AddComponent<platform::ui::RectTransform>()->SetFullStretch();
        float y = -600.0f;
        for (const char* id : BUTTON_IDS) {
            // These comparisons are on addresses, which works because id is copied from the same
            // array. The buttons land at y -600, -350 and -100; at 200 high they leave gaps of 50,
            // so a press at one centre cannot touch another.
            views[id == BUTTON_IDS[0] ? 0 : id == BUTTON_IDS[1] ? 1 : 2] = AddButton(holder, id, y);
            y += 250.0f;
        }
        controller = holder->AddComponent<GeneralTransportUpgradesController>();
        // Level 3 displays the second passage, the target of a swipe.
        Money().LvlUp();
        Money().LvlUp();
        Passage().Passage().IsBought = true;
        controller->SetCurrentPassage(&Passage());
        GameScreen::OnTapButtonClicked.Add(this, "taps", [this] { ++taps; });
        // Runs on each change rather than at the end of the test, so a dip below zero that is made
        // good within the same frame still fails.
        Money().OnMoneyAmountChanged.Add(this, "never negative", [](const double& m) {
            EXPECT_GE(m, 0.0) << "the balance went below zero";
        });
        game->Frames(1);
    }

    // The tap event and the video outcome are static and outlive the fixture. The callback
    // captures this, so it must be gone before the fixture is, and the forced outcome must not
    // reach the next test.
    void TearDown() override {
        GameScreen::OnTapButtonClicked.Remove(this, "taps");
        QuaveloAdvertising::AdvertisingManager::SetOutcome(std::nullopt);
        IdleTest::TearDown();
    }

    static ButtonView AddButton(platform::GameObject* parent, const char* id, float y) {
        ButtonView v;
        auto* o = platform::GameObject::Create(id, parent->transform());
        auto* rt = o->AddComponent<platform::ui::RectTransform>();
        rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rt->SetAnchoredPosition({0.0f, y});
        rt->SetSizeDelta({400.0f, 200.0f});
        o->AddComponent<platform::ui::Image>();
        auto label = [&](const char* name) {
            auto* t = platform::GameObject::Create(name, o->transform());
            t->AddComponent<platform::ui::RectTransform>();
            auto* text = t->AddComponent<platform::ui::Text>();
            // Labels do not take pointers, so a press at the centre of the button reaches the
            // button and not a text lying on it.
            text->raycastTarget = false;
            return text;
        };
        v.level = label("Level");
        v.price = label("Price");
        auto* name = label("Name");
        v.marker = platform::GameObject::Create("Marker", o->transform());
        v.videoRoot = platform::GameObject::Create("Video", o->transform());
        v.priceRoot = platform::GameObject::Create("PriceFace", o->transform());
        v.button = o->AddComponent<UpgradeButton>(
            id, UpgradeButton::Parts{v.level, v.price, name, v.marker, v.videoRoot, v.priceRoot},
            0.25f);
        return v;
    }

public:
    PassageComponent& Passage(std::size_t i = 0) { return game->Passage(0, i); }
    ContinentDataController& Money() { return game->Continent().ContinentDataController(); }
    // The result is dereferenced unchecked, so id has to be a line that the passage really has.
    PassageTransportUpgradesData& Line(const char* id, std::size_t passage = 0) {
        return *Passage(passage).GetGeneralUpgradeData(id);
    }
    int Level(const char* id, std::size_t passage = 0) { return Line(id, passage).Upgrade.Level; }
    // Compares text, so any equal string works, not only the array's own pointers. An unknown id
    // yields the first view.
    ButtonView& View(const char* id) {
        for (std::size_t i = 0; i < 3; ++i)
            if (std::string(BUTTON_IDS[i]) == id) return views[i];
        return views[0];
    }
    static std::string PathOf(const char* id) { return std::string("Canvas/Main/Upgrades/") + id; }
    // Only puts the pointer down. The caller runs the frames between Press and Release, and their
    // number decides how long the button is held.
    void Press(const char* id) {
        auto c = testsupport::NodeCenter(PathOf(id));
        testsupport::PointerDown(c.x, c.y);
    }
    void Release(const char* id) {
        auto c = testsupport::NodeCenter(PathOf(id));
        testsupport::PointerUp(c.x, c.y);
    }

public:
    static platform::GameObject* Node(const char* path) { return testsupport::Node(path); }
    // Marks the passage as bought before binding it, the same order SetUp and FreshGame use.
    void SwitchTo(std::size_t i) {
        Passage(i).Passage().IsBought = true;
        controller->SetCurrentPassage(&Passage(i));
    }
    void ResetContinent() { Purchases::Reset(*game->controller, game->Continent(), 0.0); }
    // Back to a known start between table rows: Main shown, passage 1 bought and bound, every
    // line at level 1, no pointer down.
    void FreshGame() {
        // Lets events left from the row before play out before the state is rewritten. Levels are
        // raised only up to 3, so after ResetContinent the loop climbs again and otherwise does
        // nothing. Line levels are written directly, without a purchase, and binding the passage
        // comes after them so the buttons start from the new values.
        game->Frames(1);
        while (game->Continent().Record().Level < 3) Money().LvlUp();
        main->SetActive(true);
        for (PassageComponent* p : game->Continent().ActivePassages()) {
            p->VideoPassageTransportUpgrade = nullptr;
            for (const auto& line : p->GeneralUpgradesDatas()) line->Upgrade.Level = 1;
        }
        Passage().Passage().IsBought = true;
        controller->SetCurrentPassage(&Passage());
        game->Frames(1);
    }

    // GameScreen is given this member's address, so it lives in the fixture rather than in SetUp.
    Quavelo::VibrationConfig vibration;
    platform::GameObject* main = nullptr;
    GeneralTransportUpgradesController* controller = nullptr;
    ButtonView views[3];
    // Counts since SetUp. FreshGame does not clear it, so a table-driven test has to compare
    // against the value before its row.
    int taps = 0;
};

} // namespace upgradetest

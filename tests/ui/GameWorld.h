// A headless game-screen world for input tests: the panel manager on a canvas with the game
// screen (Main, with the 3D router and a HUD button) and a level-up screen, a settings popup
// template with a full-screen backdrop, an orthographic camera with a physics raycaster looking
// at two tappable houses, and the raycast forwarder. Preferences live in a scratch folder.
#pragma once

#include "core/DelayManager.h"
#include "core/PoolManager.h"
#include "core/Saves.h"
#include "platform/app.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/headless/backend_headless.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/object_template.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_raycaster.h"
#include "platform/prefs.h"
#include "platform/time.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_info.h"
#include "support/ScratchFolder.h"
#include "ui/GameScreen.h"
#include "ui/Panel.h"
#include "ui/RayCastRouter.h"
#include "ui/RaycastForwarder.h"
#include "ui/TouchDetecter3D.h"
#include "ui/UI.h"
#include "ui/VibrationConfig.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace uitest {

// Adds the RectTransform itself, so call it on an object that has none yet.
inline platform::ui::RectTransform* FullRect(platform::GameObject* o) {
    auto* rt = o->AddComponent<platform::ui::RectTransform>();
    rt->SetFullStretch();
    return rt;
}

// SetUp asks for the template in each test, so the name is looked up first and registered only
// when it is not found. SetUp passes the template's address on to the UI, which is why this
// returns a reference and not a copy.
inline const platform::Template& BackdropPopupTemplate() {
    if (auto* t = platform::Template::Find("GameWorldSettings")) return *t;
    return platform::Template::Register("GameWorldSettings", [](platform::GameObject& root) {
        FullRect(&root);
        root.AddComponent<platform::ui::Image>()->color = {0, 0, 0, 0.5f};
        root.AddComponent<Modules::UI::Panel>(Modules::UI::ToInt(Modules::UI::PanelIds::Settings));
    });
}

// A fixture that overrides SetUp or TearDown has to call the base version as well. The raw
// pointers refer to components that live in the engine and dangle once TearDown has reset it.
struct GameWorld : ::testing::Test {
    // World y of the house under the HUD button.
    static constexpr float COVERED_HOUSE_Y = -5.9375f;

    std::unique_ptr<platform::Engine> engine;
    Modules::UI::UI* ui = nullptr;
    GameScreen* gameScreen = nullptr;
    platform::physics::PhysicsRaycaster* raycaster = nullptr;
    RaycastForwarder* forwarder = nullptr;
    // GameScreen is given the address of this member. Members are destroyed in reverse order, so
    // it would go before engine; the reset in TearDown makes sure that the screen goes first.
    Quavelo::VibrationConfig vibration;
    int taps = 0;
    int houseClicks = 0;
    int coveredHouseClicks = 0;

    // The box reaches 1 unit from its centre on each axis, so the covered house spans y -6.9375 to
    // -4.9375, clear of the other one at -1 to 1. The name doubles as the listener's key, and the
    // counter behind clicks must live as long as the house.
    TouchDetecter3D* AddHouse(const char* name, platform::Vector3 at, int* clicks) {
        auto* house = platform::GameObject::Create(name);
        house->transform().SetPosition(at);
        auto* box = house->AddComponent<platform::physics::BoxCollider>();
        box->size = {2.0f, 2.0f, 2.0f};
        box->SetLayer(RaycastForwarder::LAYER_TAPPABLE);
        auto* touch = house->AddComponent<TouchDetecter3D>();
        touch->OnClick.Add(this, name,
                           [clicks](const platform::ui::PointerEventData&) { ++*clicks; });
        return touch;
    }

    void SetUp() override {
        using Modules::UI::PanelIds;
        platform::Log::SetQuiet(true);
        // The folder is set before the first Saves call below, so the settings land in this test's
        // own store. Both saves are written before GameScreen exists, so it finds them from the
        // start.
        platform::Application::SetPersistentDataPath(testsupport::MakeScratchFolder());
        platform::ui::ScreenInfo::Reset();
        platform::Haptics::Reset();
        engine = std::make_unique<platform::Engine>(platform::EngineConfig{});
        platform::Time::SetTargetFrameRate(60);
        Modules::Saves::Saves::VibrationSetting().SetValue(1);
        Modules::Saves::Saves::SetTutorialCompleted("TapToSpeedUp");

        platform::GameObject::Create("EventSystem")->AddComponent<platform::ui::EventSystem>();
        auto* canvas = platform::GameObject::Create("Canvas");
        canvas->AddComponent<platform::ui::Canvas>();
        FullRect(canvas);

        auto* main = platform::GameObject::Create("Main", canvas->transform());
        FullRect(main);
        // Alpha 0 lets Main cover the whole screen without hiding what lies behind it.
        main->AddComponent<platform::ui::Image>()->color = {0, 0, 0, 0};
        gameScreen = main->AddComponent<GameScreen>(&vibration);
        main->AddComponent<RayCastRouter>();
        auto* button = platform::GameObject::Create("HudButton", main->transform());
        auto* brt = button->AddComponent<platform::ui::RectTransform>();
        // COVERED_HOUSE_Y is tied to this -600: move the button and the constant has to follow, or
        // the house is no longer behind it.
        brt->SetAnchoredPosition({0.0f, -600.0f});
        brt->SetSizeDelta({400.0f, 300.0f});
        button->AddComponent<platform::ui::Image>();
        button->AddComponent<platform::ui::Button>();
        // Main and LvlUpPopup are handed over inactive, and opening them is left to the UI
        // component.
        main->SetActive(false);

        auto* lvl = platform::GameObject::Create("LvlUpPopup", canvas->transform());
        FullRect(lvl);
        lvl->AddComponent<platform::ui::Image>();
        lvl->AddComponent<Modules::UI::GUIScreen>(Modules::UI::ToInt(PanelIds::LvlUpPopup));
        lvl->SetActive(false);

        Modules::UI::UI::Setup setup;
        // Panels are supplied in two ways: as objects already on the canvas, and as a template
        // from which Settings is created when it is opened.
        setup.canvasPanels = {main, lvl};
        setup.templates = {{Modules::UI::ToInt(PanelIds::Settings), &BackdropPopupTemplate()}};
        ui = canvas->AddComponent<Modules::UI::UI>(std::move(setup));

        auto* camera = platform::GameObject::Create("Camera");
        camera->transform().SetPosition({0.0f, 0.0f, -50.0f});
        raycaster = camera->AddComponent<platform::physics::PhysicsRaycaster>();
        forwarder = platform::GameObject::Create("Forwarder")->AddComponent<RaycastForwarder>();

        AddHouse("House", {0.0f, 0.0f, 0.0f}, &houseClicks);
        AddHouse("CoveredHouse", {0.0f, COVERED_HOUSE_Y, 0.0f}, &coveredHouseClicks);

        GameScreen::OnTapButtonClicked.Add(this, "taps", [this] { ++taps; });
        engine->RunFrame();
    }

    // The static event is released first because its listener holds this fixture. The engine goes
    // next, and only then the saves and the store that its components work with.
    void TearDown() override {
        GameScreen::OnTapButtonClicked.Remove(this, "taps");
        engine.reset();
        Modules::Saves::Saves::Reset();
        platform::PrefsStore::ResetInstance();
    }
};

} // namespace uitest

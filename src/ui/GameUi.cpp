// Assembly of the game scene's UI.
#include "ui/GameUi.h"

#include "boosters/hud/BoosterHudComponentTypes.h"
#include "economy/hud/HudComponentTypes.h"
#include "economy/world_map/WorldMapComponentTypes.h"
#include "events/hud/EventHudComponentTypes.h"
#include "passages/house_screens/HouseScreensComponentTypes.h"
#include "passages/upgrade_panel/UpgradeItemComponentTypes.h"
#include "platform/assets.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/object_template.h"
#include "platform/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/prefab.h"
#include "platform/ui/rect_transform.h"
#include "tutorial/views/TutorialComponentTypes.h"
#include "ui/RaycastForwarder.h"
#include "ui/UI.h"
#include "ui/UiComponentTypes.h"
#include "ui/VibrationConfig.h"

namespace Quavelo {
namespace {
// Builds the UI in one pass. BuildGameUi registers the component types, creates the input objects
// and the canvas, then instantiates the HUD and the info bar under that canvas. Popups are only
// passed on as templates, keyed by panel id. Everything the panel manager needs is gathered in one
// Setup, which is moved into the UI component as the last step.
constexpr const char* TAG = "ui";

// Turns a content fault into null, so one broken prefab does not stop the rest of the UI from
// being built. Callers must check the result. Other exceptions pass through.
platform::GameObject* InstantiatePanel(const char* name, platform::Transform& parent) {
    try {
        return platform::Instantiate(platform::ui::Prefabs::Panel(name), &parent);
    } catch (const platform::ContentError&) {
        // Logged with the file and field by the prefab reader.
        return nullptr;
    }
}
} // namespace

VibrationConfig& GameVibrationConfig() {
    // The function-local static runs the loader on the first call only. The object then lives
    // until the program ends, so its address can be handed out, as BuildGameUi does.
    static VibrationConfig config = [] {
        VibrationConfig c;
        try {
            // Checking first makes a missing asset an ordinary case that keeps the defaults,
            // without going through the exception path. The loaded asset is copied, so later
            // changes to the returned config do not touch the library's object.
            if (platform::Assets::Library().Exists("ui/VibrationConfig"))
                c = *platform::Assets::Load<VibrationConfig>("ui/VibrationConfig");
        } catch (const platform::ContentError&) {
            // Logged by the asset library; the class defaults stay.
        }
        return c;
    }();
    return config;
}

void BuildGameUi(platform::Scene& scene) {
    using Modules::UI::PanelIds;
    using Modules::UI::ToInt;
    // All registrations come before the first panel is instantiated, because building a prefab
    // needs its component types to be known. A new group of UI components belongs in this block,
    // not further down.
    RegisterUiComponentTypes(&GameVibrationConfig());
    RegisterHudComponentTypes();
    RegisterWorldMapComponentTypes();
    RegisterHouseScreensComponentTypes();
    RegisterUpgradeItemComponentTypes();
    RegisterTutorialComponentTypes();
    RegisterBoosterHudComponentTypes();
    RegisterEventHudComponentTypes();

    platform::GameObject::Create("EventSystem", scene)->AddComponent<platform::ui::EventSystem>();
    platform::GameObject::Create("RaycastForwarder", scene)->AddComponent<RaycastForwarder>();

    // Root of everything visible here: the HUD, the info bar and the fade become its children, and
    // the panel manager is added to this same object at the end.
    auto* canvas = platform::GameObject::Create("Canvas", scene);
    canvas->AddComponent<platform::ui::Canvas>();
    canvas->AddComponent<platform::ui::RectTransform>()->SetFullStretch();

    Modules::UI::UI::Setup setup;
    // The panel the manager starts with; it is the same HUD that is built just below.
    setup.initPanelId = ToInt(PanelIds::Main);
    if (auto* main = InstantiatePanel("Main", canvas->transform())) {
        // Main is handed over as a finished object, unlike the popups, which go in as templates.
        // The location panels are attached to that instance, so this happens only when it was
        // built.
        setup.canvasPanels.push_back(main);
        AttachLocationPanels(*main);
    } else
        platform::Log::Error(TAG, "the HUD prefab ui/panels/Main could not be built");

    // The info bar outlives panel switches (it is no panel of the manager): it follows the game
    // start and the map scenes itself, over whatever panel is open.
    if (InstantiatePanel("InfoBar", canvas->transform()) == nullptr)
        platform::Log::Error(TAG, "the info bar prefab ui/panels/InfoBar could not be built");

    // Created after the HUD and the info bar, directly under the canvas and not inside a panel, so
    // it does not depend on which panel is open.
    auto* fade = platform::GameObject::Create("Fade", canvas->transform());
    fade->AddComponent<platform::ui::RectTransform>()->SetFullStretch();
    auto* fadeImage = fade->AddComponent<platform::ui::Image>();
    // Black with zero alpha: the image covers the whole canvas but stays invisible until its alpha
    // is raised.
    fadeImage->color = {0.0f, 0.0f, 0.0f, 0.0f};
    // A full-screen image that took raycasts would catch the taps meant for the panels, even while
    // it is transparent.
    fadeImage->raycastTarget = false;
    setup.fadeImage = fadeImage;

    // Each entry pairs a panel id with the address of its prefab, and no popup object is created
    // here. The prefabs must stay alive as long as the manager uses these pointers. A new popup
    // needs its PanelIds value and an entry here under the matching prefab name.
    setup.templates = {
        {ToInt(PanelIds::Settings), &platform::ui::Prefabs::Panel("Settings")},
        {ToInt(PanelIds::DebudPanel), &platform::ui::Prefabs::Panel("DebudPanel")},
        {ToInt(PanelIds::LvlUpPopup), &platform::ui::Prefabs::Panel("LvlUpPopup")},
        {ToInt(PanelIds::OfflineReward), &platform::ui::Prefabs::Panel("OfflineReward")},
        {ToInt(PanelIds::InTheFuture), &platform::ui::Prefabs::Panel("InTheFuture")},
        {ToInt(PanelIds::SoftBox), &platform::ui::Prefabs::Panel("SoftBox")},
        {ToInt(PanelIds::CloudBox), &platform::ui::Prefabs::Panel("CloudBox")},
        {ToInt(PanelIds::HardBox), &platform::ui::Prefabs::Panel("HardBox")},
        {ToInt(PanelIds::ToolBox), &platform::ui::Prefabs::Panel("ToolBox")},
        {ToInt(PanelIds::CrewScreen), &platform::ui::Prefabs::Panel("CrewScreen")},
        {ToInt(PanelIds::ResetProgress), &platform::ui::Prefabs::Panel("ResetProgress")},
        {ToInt(PanelIds::ContinentInfo), &platform::ui::Prefabs::Panel("ContinentInfo")},
        {ToInt(PanelIds::UnlockContinent), &platform::ui::Prefabs::Panel("UnlockContinent")},
        {ToInt(PanelIds::PassageHousePier), &platform::ui::Prefabs::Panel("PassageHousePier")},
        {ToInt(PanelIds::PassageHouseHangar), &platform::ui::Prefabs::Panel("PassageHouseHangar")},
        {ToInt(PanelIds::PassageHouseLightHouse),
         &platform::ui::Prefabs::Panel("PassageHouseLightHouse")},
        {ToInt(PanelIds::WelcomeMessagePanel),
         &platform::ui::Prefabs::Panel("WelcomeMessagePanel")},
        {ToInt(PanelIds::TapToSpeedUp), &platform::ui::Prefabs::Panel("TapToSpeedUp")},
        {ToInt(PanelIds::SwipeTutorialPanel), &platform::ui::Prefabs::Panel("SwipeTutorialPanel")},
        {ToInt(PanelIds::BoosterIncomePanel), &platform::ui::Prefabs::Panel("BoosterIncomePanel")},
        {ToInt(PanelIds::BoosterAutotapPanel),
         &platform::ui::Prefabs::Panel("BoosterAutotapPanel")},
        {ToInt(PanelIds::BoosterTimePanel), &platform::ui::Prefabs::Panel("BoosterTimePanel")},
    };
    // Last, because the move empties setup: the panels, the fade image and the templates must all
    // be in it by now.
    canvas->AddComponent<Modules::UI::UI>(std::move(setup));
}

} // namespace Quavelo

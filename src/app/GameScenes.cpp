// Builders of the game's scenes.
#include "app/GameScenes.h"

#include "core/DelayManager.h"
#include "core/GameManager.h"
#include "core/LoadingSequence.h"
#include "core/QuaveloInitialize.h"
#include "economy/ContinentsController.h"
#include "economy/world_map/WorldMapScene.h"
#include "passages/PassagesManager.h"
#include "platform/app.h"
#include "platform/assets.h"
#include "platform/object.h"
#include "platform/object_template.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/prefab.h"
#include "platform/ui/rect_transform.h"
#include "services/AdvertisingManager.h"
#include "services/ApplovinAdapter.h"
#include "services/GameAnalyticsEvents.h"
#include "services/NotificationsController.h"
#include "services/RateUs.h"
#include "services/RateUsComponent.h"
#include "services/RemoteConfig.h"
#include "services/views/ServicesComponentTypes.h"
#include "services/views/VideoOverlay.h"
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialRenderOrderController.h"
#include "tutorial/views/GameStartTutorials.h"
#include "tutorial/views/HouseTutorials.h"
#include "tutorial/views/TutorialFrameCheck.h"
#include "ui/GameSounds.h"
#include "ui/GameUi.h"

namespace Quavelo {

std::shared_ptr<const GlobalSettings>& GameSettingsOverride() {
    static std::shared_ptr<const GlobalSettings> settings;
    return settings;
}

bool& GameAutosaveEnabled() {
    static bool enabled = true;
    return enabled;
}

void RegisterGameScenes() {
    // Advertising starts from the game manager's first frame, after consent was given.
    GameManager::AdvertisingInitialize = [] {
        if (auto* ads = QuaveloAdvertising::AdvertisingManager::Instance()) ads->Initialize();
    };
    PassagesManager::RegisterContinentMapScene();
    RegisterWorldMapScene();
    ContinentsController::RegisterMapScenes();
    platform::SceneManager::Register("Loading", [](platform::Scene& scene) {
        // The consent view: its own event system and a canvas root that is not named "Canvas",
        // so object paths into the game's canvas keep finding Main's.
        platform::GameObject::Create("EventSystem", scene)
            ->AddComponent<platform::ui::EventSystem>();
        auto* consent = platform::GameObject::Create("ConsentCanvas", scene);
        consent->AddComponent<platform::ui::Canvas>();
        consent->AddComponent<platform::ui::RectTransform>()->SetFullStretch();
        Quavelo::RegisterServicesComponentTypes();
        if (platform::Assets::Library().Exists("ui/panels/PrivacyPolicy")) try {
                platform::Instantiate(platform::ui::Prefabs::Panel("PrivacyPolicy"),
                                      &consent->transform());
            } catch (const platform::ContentError&) {
                // Logged with the file and field by the prefab reader; the step reports the gap.
            }
        platform::GameObject* holder = platform::GameObject::Create("LoadingSequence", scene);
        auto* sequence = holder->AddComponent<LoadingSequence>();
        sequence->LoadFromAsset(LOADING_SEQUENCE_ASSET);
    });
    platform::SceneManager::Register("Main", [](platform::Scene& scene) {
        std::shared_ptr<const GlobalSettings> settings = GameSettingsOverride();
        if (!settings) settings = platform::Assets::Load<GlobalSettings>("Global/GlobalSettings");
        auto* manager =
            platform::GameObject::Create("GameManager", scene)->AddComponent<GameManager>();
        manager->_globalSettings = settings.get();
        platform::GameObject::Create("Initialize", scene)->AddComponent<Initialize>();
        // The autosave's delays live here, so switching maps never drops them.
        platform::GameObject::Create("DelayManager", scene)->AddComponent<DelayManager>();
        // Looked at before the continents load (and may write) their files.
        const bool saveExisted = Quavelo::TutorialController::SaveFileExists(
            platform::Application::persistentDataPath());
        auto* continents = platform::GameObject::Create("ContinentsController", scene)
                               ->AddComponent<ContinentsController>();
        continents->Configure(settings);
        continents->SetAutosaveEnabled(GameAutosaveEnabled());
        // After the continents, so it handles the game start once they are built.
        auto* tutorial = platform::GameObject::Create("TutorialController", scene);
        tutorial->AddComponent<TutorialController>(ReadTutorialData(), saveExisted);
        tutorial->AddComponent<TutorialStartGame>();
        // Before the canvas, so the hands it builds register with it.
        tutorial->AddComponent<Quavelo::TutorialRenderOrderController>();
        tutorial->AddComponent<CloseBoatHouseTutorial>("ui:Canvas/PassageHousePier/Window/Close");
        if (Quavelo::TutorialFrameCheck::Enabled())
            tutorial->AddComponent<Quavelo::TutorialFrameCheck>();
        BuildGameUi(scene);
        auto* ads = platform::GameObject::Create("AdvertisingManager", scene)
                        ->AddComponent<QuaveloAdvertising::AdvertisingManager>();
        // Without authored settings (a trimmed content set) the adapter keeps its defaults.
        if (platform::Assets::Library().Exists(
                Modules::ApplovinSDK::ApplovinAdapter::SETTINGS_ASSET)) {
            try {
                ads->ConfigureAdapter(
                    *platform::Assets::Load<Modules::ApplovinSDK::ApplovinSettings>(
                        Modules::ApplovinSDK::ApplovinAdapter::SETTINGS_ASSET));
            } catch (const platform::ContentError&) {
                // Logged with the file and field by the asset library.
            }
        }
        QuaveloAdvertising::VideoOverlay::Build(scene);
        // After the advertising manager, so a closing ad lifts the silence in the same frame.
        platform::GameObject::Create("GameSounds", scene)->AddComponent<GameSounds>();
        platform::GameObject::Create("GameAnalyticsEvents", scene)
            ->AddComponent<QuaveloAnalytics::GameAnalyticsEvents>();
        platform::GameObject::Create("RemoteConfig", scene)->AddComponent<RemoteConfig>();
        platform::GameObject::Create("RateUs", scene)->AddComponent<Modules::RateUs::RateUs>();
        platform::GameObject::Create("RateUsComponent", scene)->AddComponent<RateUsComponent>();
        if (platform::Assets::Library().Exists(
                DefaultTemplate::NotificationsController::SETTINGS_ASSET))
            try {
                auto notifications = platform::Assets::Load<DefaultTemplate::NotificationsSettings>(
                    DefaultTemplate::NotificationsController::SETTINGS_ASSET);
                platform::GameObject::Create("NotificationsController", scene)
                    ->AddComponent<DefaultTemplate::NotificationsController>()
                    ->Configure(*notifications, platform::Random::CurrentSeed());
            } catch (const platform::ContentError&) {
                // Logged by the asset library; no reminders this run.
            }
    });
}

} // namespace Quavelo

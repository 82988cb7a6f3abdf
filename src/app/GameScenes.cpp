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
#include "platform/scene.h"
#include "services/AdvertisingManager.h"
#include "services/views/VideoOverlay.h"
#include "tutorial/TutorialController.h"
#include "tutorial/views/GameStartTutorials.h"
#include "tutorial/views/HouseTutorials.h"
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
    PassagesManager::RegisterContinentMapScene();
    RegisterWorldMapScene();
    ContinentsController::RegisterMapScenes();
    platform::SceneManager::Register("Loading", [](platform::Scene& scene) {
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
        tutorial->AddComponent<CloseBoatHouseTutorial>("ui:Canvas/PassageHousePier/Window/Close");
        BuildGameUi(scene);
        platform::GameObject::Create("AdvertisingManager", scene)
            ->AddComponent<QuaveloAdvertising::AdvertisingManager>()
            ->Initialize();
        QuaveloAdvertising::VideoOverlay::Build(scene);
        // After the advertising manager, so a closing ad lifts the silence in the same frame.
        platform::GameObject::Create("GameSounds", scene)->AddComponent<GameSounds>();
    });
}

} // namespace Quavelo

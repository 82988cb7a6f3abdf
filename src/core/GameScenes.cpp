// Builders of the game's scenes.
#include "core/GameScenes.h"

#include "core/GameManager.h"
#include "core/LoadingSequence.h"
#include "core/QuaveloInitialize.h"
#include "platform/object.h"
#include "platform/scene.h"

namespace Quavelo {

// Only hands the scene manager one builder per scene name; the objects come into being when a
// builder runs.
void RegisterGameScenes() {
    platform::SceneManager::Register("Loading", [](platform::Scene& scene) {
        platform::GameObject* holder = platform::GameObject::Create("LoadingSequence", scene);
        auto* sequence = holder->AddComponent<LoadingSequence>();
        // Fills the step list while the scene is being built, because the component's Start plays
        // whatever the list holds.
        sequence->LoadFromAsset(LOADING_SEQUENCE_ASSET);
    });
    platform::SceneManager::Register("Main", [](platform::Scene& scene) {
        platform::GameObject::Create("GameManager", scene)->AddComponent<GameManager>();
        platform::GameObject::Create("Initialize", scene)->AddComponent<Initialize>();
    });
}

} // namespace Quavelo

// Builder of the "WorldMap" scene from its asset: scenery nodes first (the map root finds its
// camera among them), then the canvas prefab under a root of its own.
#include "economy/world_map/WorldMapScene.h"

#include "economy/ContinentsController.h"
#include "economy/world_map/WorldMapComponentTypes.h"
#include "platform/assets.h"
#include "platform/content_json.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/scene_dressing.h"
#include "platform/ui/prefab.h"
#include "tutorial/views/TutorialComponentTypes.h"

namespace Quavelo {
namespace {
constexpr const char* TAG = "WorldMap";
}

void BuildWorldMap(platform::Scene& scene) {
    RegisterWorldMapComponentTypes();
    // The map's card for the next continent carries its tutorial.
    RegisterTutorialComponentTypes();
    if (auto r = platform::BuildSceneDressing(scene, WORLD_MAP_ASSET); !r) {
        platform::Log::Errorf(TAG, "{}", r.error());
        return;
    }
    auto& library = platform::Assets::Library();
    const nlohmann::json& json = library.LoadJson(WORLD_MAP_ASSET);
    const std::string file = library.DisplayFile(WORLD_MAP_ASSET);
    if (!json.contains("canvas")) {
        platform::Log::Errorf(TAG, "{}: expected a \"canvas\" prefab", file);
        return;
    }
    platform::GameObject* root = platform::GameObject::Create("WorldMapCanvas", scene);
    try {
        platform::ui::Prefabs::Build(*root, json["canvas"], file);
    } catch (const platform::ContentError& e) {
        platform::Log::Error(TAG, e.what());
        platform::GameObject::Destroy(root);
    }
}

void RegisterWorldMapScene() {
    platform::SceneManager::Register(ContinentsController::WORLD_MAP_SCENE, BuildWorldMap);
}

} // namespace Quavelo

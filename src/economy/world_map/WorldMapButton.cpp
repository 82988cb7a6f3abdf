// The world-map button of the continent map.
#include "economy/world_map/WorldMapButton.h"

#include "economy/ContinentsController.h"
#include "platform/scene.h"
#include "platform/ui/button.h"
#include "ui/UI.h"

// Subscribes a click handler while enabled; the handler swaps the continent-map scene for the
// world map, then hides the UI's active panel. The _listening flag pairs a subscription with its
// removal, so a repeated enable adds no second handler.
void WorldMapButton::OnEnable() {
    if (_listening || _button == nullptr) return;
    _button->onClick.Add(this, "world map", [this] { Click(); });
    _listening = true;
}

void WorldMapButton::OnDisable() {
    if (!_listening) return;
    _button->onClick.Remove(this, "world map");
    _listening = false;
}

void WorldMapButton::Click() {
    if (platform::SceneManager::GetSceneByName(ContinentsController::CONTINENT_MAP_SCENE))
        platform::SceneManager::UnloadSceneAsync(ContinentsController::CONTINENT_MAP_SCENE);
    // When the world map is already there, no second load is requested.
    if (!platform::SceneManager::GetSceneByName(ContinentsController::WORLD_MAP_SCENE))
        platform::SceneManager::LoadScene(ContinentsController::WORLD_MAP_SCENE);
    if (Modules::UI::UI* ui = Modules::UI::UI::Instance()) ui->HideActive();
}

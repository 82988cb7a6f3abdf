// The card's enter shortcut.
#include "economy/world_map/OpenContinentButton.h"

#include "core/GameEvents.h"
#include "economy/ContinentsController.h"
#include "economy/world_map/WorldMapContinentController.h"
#include "platform/scene.h"
#include "platform/ui/button.h"

void OpenContinentButton::OnEnable() {
    if (_listening || _button == nullptr) return;
    _button->onClick.Add(this, "open", [this] { Click(); });
    _listening = true;
}

void OpenContinentButton::OnDisable() {
    if (!_listening) return;
    _button->onClick.Remove(this, "open");
    _listening = false;
}

bool OpenContinentButton::Click() {
    // Entering a continent not owned would build a map for nothing; a running reset finishes
    // first (the card ignores clicks meanwhile).
    if (_card == nullptr || _card->Continent() == nullptr || _card->IsResetRunning()) return false;
    GameEvents::OnSelectedContinentChanged.Raise(_card->ContinentId());
    if (platform::SceneManager::GetSceneByName(ContinentsController::WORLD_MAP_SCENE))
        platform::SceneManager::UnloadSceneAsync(ContinentsController::WORLD_MAP_SCENE);
    return true;
}

// InfoBarPanel reactions to the start, the map build and scene loads.
#include "ui/InfoBarPanel.h"

#include "core/GameEvents.h"
#include "platform/object.h"
#include "platform/scene.h"

// Keeps four objects of the bar in step with game events by switching them active or inactive.
// Enabling hides the continent part and subscribes to three events; from then on the handlers
// alone decide what is visible, and disabling ends that. An object left null in the parts is
// skipped by Show.
InfoBarPanel::InfoBarPanel(Parts parts)
    : _root(parts.root),
      _continentRoot(parts.continentRoot),
      _worldRoot(parts.worldRoot),
      _fadeObject(parts.fadeObject) {}

void InfoBarPanel::Show(const platform::Ref<platform::GameObject>& o, bool on) {
    if (auto* g = o.Get()) g->SetActive(on);
}

void InfoBarPanel::OnEnable() {
    Show(_continentRoot, false);
    // Dropping the subscriptions first keeps a repeated enable from registering the same handler
    // twice.
    OnDisable();
    GameEvents::OnGameStarted.Add(this, &InfoBarPanel::OnGameStarted);
    GameEvents::OnBeforeCreateContinentMap.Add(this, &InfoBarPanel::OnBeforeCreateContinentMap);
    platform::SceneManager::sceneLoaded.Add(this, &InfoBarPanel::OnSceneLoaded);
}

void InfoBarPanel::OnDisable() {
    GameEvents::OnGameStarted.Remove(this, &InfoBarPanel::OnGameStarted);
    GameEvents::OnBeforeCreateContinentMap.Remove(this, &InfoBarPanel::OnBeforeCreateContinentMap);
    platform::SceneManager::sceneLoaded.Remove(this, &InfoBarPanel::OnSceneLoaded);
}

void InfoBarPanel::OnGameStarted() {
    Show(_root, true);
}

void InfoBarPanel::OnBeforeCreateContinentMap() {
    // The cover stays up until a scene named ContinentMap or WorldMap loads.
    Show(_fadeObject, true);
}

void InfoBarPanel::OnSceneLoaded(platform::Scene* const& scene) {
    if (scene == nullptr) return;
    if (scene->name() == "ContinentMap") {
        Show(_continentRoot, true);
        Show(_worldRoot, false);
        Show(_fadeObject, false);
    } else if (scene->name() == "WorldMap") {
        Show(_continentRoot, false);
        Show(_worldRoot, true);
        Show(_fadeObject, false);
    } else {
        // Other scenes hide both map parts but leave the cover as it is.
        Show(_continentRoot, false);
        Show(_worldRoot, false);
    }
}

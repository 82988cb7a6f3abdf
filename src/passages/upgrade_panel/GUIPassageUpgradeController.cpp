// Passage upgrade panel: buttons hidden, current passage followed.
#include "passages/upgrade_panel/GUIPassageUpgradeController.h"

#include "passages/PassagesManager.h"
#include "platform/object.h"
#include "platform/ui/button.h"
#include "transport/ActivePassageComponent.h"

// On enable it switches off each active child object carrying a button, then takes the current
// passage from PassagesManager and follows its change event. OnDisable drops that subscription and
// leaves the passage handle as it was.
void GUIPassageUpgradeController::OnEnable() {
    // The panel's own object is skipped, since switching it off would deactivate this component
    // during its own OnEnable.
    for (platform::ui::Button* b : gameObject().GetComponentsInChildren<platform::ui::Button>(true))
        if (&b->gameObject() != &gameObject() && b->gameObject().activeSelf())
            b->gameObject().SetActive(false);
    _currentPassage = PassagesManager::CurrentActivePassage();
    // A repeated enable must not add the handler twice.
    if (!_listening) {
        PassagesManager::OnActivePassageChanged.Add(
            this, &GUIPassageUpgradeController::OnActivePassageChanged);
        _listening = true;
    }
}

void GUIPassageUpgradeController::OnDisable() {
    if (_listening)
        PassagesManager::OnActivePassageChanged.Remove(
            this, &GUIPassageUpgradeController::OnActivePassageChanged);
    _listening = false;
}

void GUIPassageUpgradeController::OnActivePassageChanged(ActivePassageComponent* const& passage) {
    _currentPassage = passage;
}

// The passage purchase controller's check on every change of the current passage.
#include "passages/BuyPassageController.h"

#include "core/Saves.h"
#include "economy/hud/UnlockLocationPanel.h"
#include "economy/world_map/ComingSoonPanel.h"
#include "passages/PassageComponent.h"
#include "passages/PassagesManager.h"
#include "transport/ActivePassageComponent.h"
#include "tutorial/TutorialID.h"

// Keeps track of the current passage through a static event and, on each change, decides between
// showing the unlock panel and hiding the sale panels. Enabling subscribes, hides any panel left
// open and runs the same check once by hand; disabling only unsubscribes. The remove before the
// add keeps repeated enabling from stacking up subscriptions.
void BuyPassageController::OnEnable() {
    PassagesManager::OnActivePassageChanged.Remove(this,
                                                   &BuyPassageController::OnActivePassageChanged);
    PassagesManager::OnActivePassageChanged.Add(this,
                                                &BuyPassageController::OnActivePassageChanged);
    if (_unlockLocationPanel != nullptr) _unlockLocationPanel->Hide();
    // The HUD opens after the map is built: start from the passage already current.
    _passageToBuy = PassagesManager::CurrentActivePassage();
    Check();
}

void BuyPassageController::OnDisable() {
    PassagesManager::OnActivePassageChanged.Remove(this,
                                                   &BuyPassageController::OnActivePassageChanged);
}

void BuyPassageController::OnActivePassageChanged(ActivePassageComponent* const& passage) {
    _passageToBuy = passage;
    Check();
}

void BuyPassageController::Check() {
    ActivePassageComponent* passage = _passageToBuy.Get();
    if (passage == nullptr) {
        // The map went (or none was built): nothing is on offer.
        if (_unlockLocationPanel != nullptr && _unlockLocationPanel->IsShown())
            _unlockLocationPanel->Hide();
        return;
    }
    PassageComponent* runtime = passage->GetPassageComponent();
    // A passage without a runtime counts as bought, so it is never put on offer.
    const bool bought = runtime == nullptr || runtime->Passage().IsBought;
    if (!bought && Modules::Saves::Saves::IsTutorialCompleted(TutorialID::ShowPassages)) {
        if (_unlockLocationPanel != nullptr) _unlockLocationPanel->Show(passage);
        return;
    }
    if (_unlockLocationPanel != nullptr) _unlockLocationPanel->Hide();
    if (_comingSoonPanel != nullptr) _comingSoonPanel->Hide();
    // Dropping the reference makes PassageToBuy return null while nothing is on offer. The next
    // change event or enable sets it again before Check runs.
    _passageToBuy.Reset();
}

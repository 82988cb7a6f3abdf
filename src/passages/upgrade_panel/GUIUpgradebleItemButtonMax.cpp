// Max face: shown at the cap, bouncing when it appears.
#include "passages/upgrade_panel/GUIUpgradebleItemButtonMax.h"

#include "passages/IUpgradebleController.h"

void GUIUpgradebleItemButtonMax::Initialize(IUpgradebleController* controller) {
    Bind(controller);
    const bool shown =
        controller != nullptr && controller->CurrentLevel() >= controller->MaxLevel();
    SetShown(shown);
    if (shown) Bounce(_bounceAnimator);
}

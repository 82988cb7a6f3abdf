// Locked face: shown below the unlock level for an object not yet owned.
#include "passages/upgrade_panel/GUIUpgradebleItemButtonLocked.h"

#include "passages/IUpgradebleController.h"

void GUIUpgradebleItemButtonLocked::Initialize(IUpgradebleController* controller) {
    Bind(controller);
    if (controller == nullptr) {
        SetShown(false);
        return;
    }
    const int level = controller->CurrentLevel();
    const int unlock = controller->ContinentLevelToUnlock();
    SetShown(ContinentLevel() < unlock && level == 0 && level < controller->MaxLevel());
    WriteNumber(_lvlLabel, "LVL ", unlock);
}

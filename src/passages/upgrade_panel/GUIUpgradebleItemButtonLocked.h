// The face of an object whose continent level is not reached yet: "LVL {0}" with the level that
// unlocks it.
#pragma once

#include "passages/upgrade_panel/GUIUpgradebleItemButtonBase.h"

class GUIUpgradebleItemButtonLocked : public GUIUpgradebleItemButtonBase {
public:
    void Initialize(IUpgradebleController* controller) override;

    platform::ui::Text* _lvlLabel = nullptr;

protected:
    void OnClick() override {}
    bool WantsMoney() const override { return false; }
};

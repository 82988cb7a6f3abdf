// The crew member's upgrade face: its profit labels describe the current level's gain, and the
// active or inactive root follows affordability.
#pragma once

#include "passages/upgrade_panel/GUIUpgradebleItemButtonUpgrade.h"

class GUIUpgradebleItemButtonUpgradeCrew : public GUIUpgradebleItemButtonUpgrade {
public:
    std::vector<platform::ui::Text*> _profitLabels;
    platform::GameObject* _activeRoot = nullptr;
    platform::GameObject* _inactiveRoot = nullptr;

protected:
    void InitializeVariant(IUpgradebleController& controller) override;
    void OnAvailabilityChanged(bool enabled) override;
};

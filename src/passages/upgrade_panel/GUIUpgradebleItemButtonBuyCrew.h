// The crew member's buy face: active or inactive root by affordability, and the crew screen stays
// open after hiring.
#pragma once

#include "passages/upgrade_panel/GUIUpgradebleItemButtonBuy.h"

class GUIUpgradebleItemButtonBuyCrew : public GUIUpgradebleItemButtonBuy {
public:
    platform::GameObject* _activeRoot = nullptr;
    platform::GameObject* _inactiveRoot = nullptr;

protected:
    void OnAvailabilityChanged(bool enabled) override;
    void FollowUp() override {}
};

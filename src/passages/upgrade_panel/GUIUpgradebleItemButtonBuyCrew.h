// The crew member's buy face: active or inactive root by affordability, what hiring gives on its
// profit labels (a member not hired has no value of its own to show), and the crew screen stays
// open after hiring.
#pragma once

#include "passages/upgrade_panel/GUIUpgradebleItemButtonBuy.h"

#include <vector>

class GUIUpgradebleItemButtonBuyCrew : public GUIUpgradebleItemButtonBuy {
public:
    std::vector<platform::ui::Text*> _profitLabels;
    platform::GameObject* _activeRoot = nullptr;
    platform::GameObject* _inactiveRoot = nullptr;

protected:
    void InitializeVariant() override;
    void OnAvailabilityChanged(bool enabled) override;
    void FollowUp() override {}
};

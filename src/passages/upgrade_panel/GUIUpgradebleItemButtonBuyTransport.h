// The vehicle's buy face: the button sprite follows affordability, and the "new" badge with its
// lock shows while the offer can be taken.
#pragma once

#include "passages/upgrade_panel/GUIUpgradebleItemButtonBuy.h"

#include <string>

namespace platform::ui {
class Image;
}

class GUIUpgradebleItemButtonBuyTransport : public GUIUpgradebleItemButtonBuy {
public:
    platform::GameObject* _newBadge = nullptr;
    platform::GameObject* _lock = nullptr;
    platform::ui::Image* _buttonImage = nullptr;
    std::string _activeSprite;
    std::string _inactiveSprite;

protected:
    void InitializeVariant() override;
    void OnAvailabilityChanged(bool enabled) override;
};

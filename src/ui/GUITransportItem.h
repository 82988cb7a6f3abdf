// A vehicle above its upgrade buttons: its stage icon (faded until owned), the money icon of the
// continent, the owned or not-owned back and description, and "+{0}%" with its income gain.
#pragma once

#include "passages/upgrade_panel/GUIUpgradebleItem.h"

#include <string>

namespace platform::ui {
class Image;
class Text;
} // namespace platform::ui

class GUITransportItem : public GUIUpgradebleItem {
public:
    static constexpr float INACTIVE_ICON_ALPHA = 0.2f;

    std::string _activeBackSprite;
    std::string _inactiveBackSprite;
    platform::ui::Image* _backImage = nullptr;
    platform::ui::Image* _iconImage = nullptr;
    platform::ui::Image* _moneyIcon = nullptr;
    platform::ui::Text* _profitLabel = nullptr;
    platform::GameObject* _activeDescription = nullptr;
    platform::GameObject* _inactiveDescription = nullptr;

    // "+{0}%" with (profit − 1) × 100, shared with the lighthouse item.
    static void WriteProfit(platform::ui::Text* label, double profit);
    static void SetMoneyIcon(platform::ui::Image* icon);

protected:
    void UpdateDataInternal() override;
};

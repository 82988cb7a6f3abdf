// The lighthouse above its upgrade buttons: "+{0}%" with its income gain and the continent's
// money icon.
#pragma once

#include "passages/upgrade_panel/GUIUpgradebleItem.h"

namespace platform::ui {
class Image;
class Text;
} // namespace platform::ui

class GUILighthouseItem : public GUIUpgradebleItem {
public:
    platform::ui::Text* _profitLabel = nullptr;
    platform::ui::Image* _moneyIcon = nullptr;

protected:
    void UpdateDataInternal() override;
};

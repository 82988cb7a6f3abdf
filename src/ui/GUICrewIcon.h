// A crew member's portrait on its own, as an item view: the icon of the member's settings.
#pragma once

#include "passages/upgrade_panel/GUIUpgradebleItem.h"

namespace platform::ui {
class Image;
}

class GUICrewIcon : public GUIUpgradebleItem {
public:
    explicit GUICrewIcon(platform::ui::Image* image) : _image(image) {}

protected:
    void UpdateDataInternal() override;

private:
    platform::ui::Image* _image = nullptr;
};

// The vehicle's upgrade face: a "{0}/{1}" label counting the levels done within the current stage
// out of the levels before the next evolve step, and sprites that follow affordability.
#pragma once

#include "passages/upgrade_panel/GUIUpgradebleItemButtonUpgrade.h"

#include <string>
#include <utility>

namespace platform::ui {
class Image;
}

class GUIUpgradebleItemButtonUpgradeTransport : public GUIUpgradebleItemButtonUpgrade {
public:
    // (done, of) for the progress label. Past the last stage the cap stands in for the next
    // stage, so the count ends where the next level is the last one instead of going negative.
    static std::pair<int, int> Progress(const IUpgradebleController& controller);

    platform::ui::Text* _labelUpgradeProgress = nullptr;
    platform::ui::Image* _shadowImage = nullptr;
    std::string _activeShadowSprite;
    std::string _inactiveShadowSprite;
    platform::ui::Image* _buttonImage = nullptr;
    std::string _activeButtonSprite;
    std::string _inactiveButtonSprite;

protected:
    void InitializeVariant(IUpgradebleController& controller) override;
    void OnAvailabilityChanged(bool enabled) override;
};

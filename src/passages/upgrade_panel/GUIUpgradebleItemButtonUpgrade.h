// The upgrade face of an owned object below its cap: "${0}" with the next level's price (times
// the evolve coefficient on an evolve step), clickable while the balance covers it. Taking an
// evolve step here lowers the coefficient. Authored flags let one item carry an upgrade face for
// plain levels and another for evolve steps.
#pragma once

#include "passages/upgrade_panel/GUIUpgradebleItemButtonBase.h"

#include <vector>

namespace platform::ui {
class Button;
}

class GUIUpgradebleItemButtonUpgrade : public GUIUpgradebleItemButtonBase {
public:
    void Initialize(IUpgradebleController* controller) override;
    double UpgradePrice() const { return _upgradePrice; }
    bool IsEvolve() const { return _isEvolve; }
    bool IsAvailable() const { return _available; }

    void OnEnable() override;
    void OnDisable() override;

    std::vector<platform::ui::Text*> _labelsUpgradePrice;
    // Defaults to the button on the same object.
    platform::ui::Button* _upgradeButton = nullptr;
    UiAnimator* _bounceAnimator = nullptr;
    bool _disableIfEvolve = false;
    bool _disableIfNotEvolve = false;
    bool _closeWindowIfEvolve = false;

protected:
    void OnClick() override;
    void OnMoneyChanged() override { UpdateAvailability(); }
    virtual void InitializeVariant(IUpgradebleController& controller) { (void)controller; }
    virtual void OnAvailabilityChanged(bool enabled) { (void)enabled; }
    void UpdateAvailability();

    bool _isEvolve = false;
    double _upgradePrice = 0.0;

private:
    platform::ui::Button* ClickButton();

    int _shownLevel = -1;
    bool _available = false;
};

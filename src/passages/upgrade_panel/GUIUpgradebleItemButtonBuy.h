// The buy face of an object not yet owned whose unlock level is reached: "${0}" with its price,
// clickable while the balance covers it. A purchase returns to the game screen; the crew variant
// stays on its screen.
#pragma once

#include "passages/upgrade_panel/GUIUpgradebleItemButtonBase.h"

#include <vector>

namespace platform::ui {
class Button;
}

class GUIUpgradebleItemButtonBuy : public GUIUpgradebleItemButtonBase {
public:
    void Initialize(IUpgradebleController* controller) override;
    double Price() const { return _price; }
    bool IsAvailable() const { return _available; }

    void OnEnable() override;
    void OnDisable() override;

    std::vector<platform::ui::Text*> _labelsBuyPrice;
    // Defaults to the button on the same object.
    platform::ui::Button* _buyButton = nullptr;
    UiAnimator* _bounceAnimator = nullptr;

protected:
    void OnClick() override;
    void OnMoneyChanged() override { UpdateAvailability(); }
    virtual void InitializeVariant() {}
    virtual void OnAvailabilityChanged(bool enabled) { (void)enabled; }
    // After a purchase: back to the game screen.
    virtual void FollowUp() { OpenMain(); }
    void UpdateAvailability();

    double _price = 0.0;

private:
    platform::ui::Button* ClickButton();

    int _shownLevel = -1;
    bool _available = false;
};

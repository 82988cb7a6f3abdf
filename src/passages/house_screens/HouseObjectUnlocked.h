// The price tag of a house for sale: shown while the house is not bought and its level is
// reached, reading "$ {0}" with the price; tinted by whether the money covers it. A tap tries
// the purchase.
#pragma once

#include "passages/house_screens/HouseObjectBase.h"
#include "platform/math.h"

namespace platform {
class WorldLabel;
}
namespace platform::ui {
struct PointerEventData;
}
class TouchDetecter3D;

class HouseObjectUnlocked : public HouseObjectBase {
public:
    void Initialize(PassageHouseDataController& data) override;
    void OnContinentLevelChanged(int level) override;
    void OnContinentMoneyAmountChanged(double money) override;
    void OnHouseBought() override { Refresh(ContinentLevel(), Money()); }

    bool IsActive() const { return _isActive; }
    void SetIsActive(bool active);
    // As if the player had tapped the tag.
    void Tap();

    void OnEnable() override;
    void OnDisable() override;

    platform::WorldLabel* _priceLabel = nullptr;
    // The tag's back, tinted with the label.
    platform::WorldLabel* _backSprite = nullptr;
    TouchDetecter3D* _touchDetector = nullptr;
    platform::Color _activeColor{1.0f, 0.85f, 0.2f, 1.0f};
    platform::Color _inactiveColor{0.6f, 0.6f, 0.6f, 1.0f};

private:
    void Refresh(int continentLevel, double money);
    void OnTouch(const platform::ui::PointerEventData&) { Tap(); }
    void Hook();
    void Tint();

    TouchDetecter3D* _hooked = nullptr;
    bool _isActive = true;
};

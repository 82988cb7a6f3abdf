// The bought building of a house: shown once the house is bought; a tap opens the house's
// screen unless the tutorial holds taps on bought houses ("HouseObjectBoughtLockKey").
#pragma once

#include "passages/house_screens/HouseObjectBase.h"

namespace platform::ui {
struct PointerEventData;
}
class TouchDetecter3D;

class HouseObjectBought : public HouseObjectBase {
public:
    void Initialize(PassageHouseDataController& data) override;
    void OnHouseBought() override { SetVisible(true); }
    // As if the player had tapped the building.
    void Tap();

    void OnEnable() override;
    void OnDisable() override;

    TouchDetecter3D* _touchDetecter = nullptr;

private:
    void OnTouch(const platform::ui::PointerEventData&) { Tap(); }
    void Hook();

    TouchDetecter3D* _hooked = nullptr;
};

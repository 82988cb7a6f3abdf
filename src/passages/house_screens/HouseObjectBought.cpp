// Bought house building.
#include "passages/house_screens/HouseObjectBought.h"

#include "core/Saves.h"
#include "passages/ActiveHouseBaseComponent.h"
#include "ui/TouchDetecter3D.h"

// Binding shows or hides the building by whether the house is bought, and a tap is passed up to
// the house controller. The click listener follows the enabled state: Hook runs on enable and
// again on binding, and OnDisable takes the listener off.
void HouseObjectBought::Initialize(PassageHouseDataController& data) {
    HouseObjectBase::Initialize(data);
    // The detector may have been assigned after the prop was enabled.
    if (isActiveAndEnabled()) Hook();
    SetVisible(IsBought());
}

void HouseObjectBought::OnEnable() {
    Hook();
}

void HouseObjectBought::Hook() {
    // Dropping the earlier listener first keeps a repeated Hook from handling one tap twice.
    if (_hooked != nullptr) _hooked->OnClick.Remove(this, &HouseObjectBought::OnTouch);
    _hooked =
        _touchDetecter != nullptr ? _touchDetecter : gameObject().GetComponent<TouchDetecter3D>();
    if (_hooked != nullptr) _hooked->OnClick.Add(this, &HouseObjectBought::OnTouch);
}

void HouseObjectBought::OnDisable() {
    if (_hooked != nullptr) _hooked->OnClick.Remove(this, &HouseObjectBought::OnTouch);
    _hooked = nullptr;
}

void HouseObjectBought::Tap() {
    // Any nonzero lock value swallows the tap.
    if (Modules::Saves::Saves::HouseObjectBoughtLock().Value() != 0) return;
    if (ActiveHouseBaseComponent* house = House()) house->OnHouseClicked();
}

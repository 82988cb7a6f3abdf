// House price tag.
#include "passages/house_screens/HouseObjectUnlocked.h"

#include "core/DoubleConverter.h"
#include "passages/ActiveHouseBaseComponent.h"
#include "passages/PassageHouseDataController.h"
#include "platform/world_label.h"
#include "ui/TouchDetecter3D.h"

#include <array>
#include <cstring>

// Binding writes the price once, then sets tint and visibility; later level, money and purchase
// notices go through Refresh, which recomputes both. Each notice carries only its own value, so
// the other is read from the continent. Taps reach the house controller through a listener held
// while the tag is enabled.
void HouseObjectUnlocked::Initialize(PassageHouseDataController& data) {
    HouseObjectBase::Initialize(data);
    // The detector may have been assigned after the prop was enabled.
    if (isActiveAndEnabled()) Hook();
    if (_priceLabel != nullptr) {
        std::array<char, DoubleConverter::MAX_TEXT + 3> text{};
        std::memcpy(text.data(), "$ ", 2);
        // The number starts after the two prefix characters; n counts the number alone, so n = 5
        // makes a view of 7.
        const std::size_t n = DoubleConverter::FormatDoubleTo(text.data() + 2, text.size() - 2,
                                                              data.BuyPrice(), 100.0, false);
        _priceLabel->SetText(std::string_view(text.data(), n + 2));
    }
    // Called outright because SetIsActive returns early on an unchanged state: _isActive starts
    // true, so an affordable tag would otherwise keep its authored colours.
    Tint();
    Refresh(ContinentLevel(), Money());
}

void HouseObjectUnlocked::OnEnable() {
    Hook();
}

void HouseObjectUnlocked::Hook() {
    // Removal goes to the detector hooked last, which may differ from the one chosen next.
    if (_hooked != nullptr) _hooked->OnClick.Remove(this, &HouseObjectUnlocked::OnTouch);
    _hooked =
        _touchDetector != nullptr ? _touchDetector : gameObject().GetComponent<TouchDetecter3D>();
    if (_hooked != nullptr) _hooked->OnClick.Add(this, &HouseObjectUnlocked::OnTouch);
}

void HouseObjectUnlocked::OnDisable() {
    if (_hooked != nullptr) _hooked->OnClick.Remove(this, &HouseObjectUnlocked::OnTouch);
    _hooked = nullptr;
}

void HouseObjectUnlocked::OnContinentLevelChanged(int level) {
    Refresh(level, Money());
}

void HouseObjectUnlocked::OnContinentMoneyAmountChanged(double money) {
    Refresh(ContinentLevel(), money);
}

void HouseObjectUnlocked::Refresh(int continentLevel, double money) {
    if (_passageHouseData == nullptr) return;
    // The opposite of the locked sign's level test, so at an unlock level of 5 the sign gives way
    // to the tag exactly at 5.
    SetVisible(!IsBought() && continentLevel >= _passageHouseData->LevelToUnlock());
    // Money equal to the price is enough.
    SetIsActive(money >= _passageHouseData->BuyPrice());
}

void HouseObjectUnlocked::SetIsActive(bool active) {
    if (active == _isActive) return;
    _isActive = active;
    Tint();
}

void HouseObjectUnlocked::Tint() {
    const platform::Color c = _isActive ? _activeColor : _inactiveColor;
    if (_priceLabel != nullptr) _priceLabel->color = c;
    if (_backSprite != nullptr) _backSprite->color = c;
}

void HouseObjectUnlocked::Tap() {
    if (ActiveHouseBaseComponent* house = House()) house->OnTryBought();
}

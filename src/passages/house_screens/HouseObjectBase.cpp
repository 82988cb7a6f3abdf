// House prop base: binding and the readings every prop needs.
#include "passages/house_screens/HouseObjectBase.h"

#include "economy/ContinentComponent.h"
#include "passages/ActiveHouseBaseComponent.h"
#include "passages/PassageHouseDataController.h"
#include "platform/object.h"
#include "transport/ActivePassageComponent.h"

// Binding stores the house's data and the passage component found above the prop, and the helpers
// below turn them into plain readings for the derived props. House() searches upward from the
// transform on each call, and level and money continue from that house to its continent. A missing
// link gives a neutral answer: not bought, level 0, money 0. Derived props call this Initialize
// before testing visibility, because IsBought reads false until the data pointer is set.
void HouseObjectBase::Initialize(PassageHouseDataController& data) {
    _passageHouseData = &data;
    _activePassageComponent =
        ActivePassageComponent::FindAbove<ActivePassageComponent>(transform());
}

ActiveHouseBaseComponent* HouseObjectBase::House() const {
    return ActivePassageComponent::FindAbove<ActiveHouseBaseComponent>(transform());
}

void HouseObjectBase::SetVisible(bool visible) {
    // Compares the object's own flag, so a hidden parent does not count as hidden here.
    if (gameObject().activeSelf() != visible) gameObject().SetActive(visible);
}

bool HouseObjectBase::IsBought() const {
    return _passageHouseData != nullptr && _passageHouseData->IsBought();
}

int HouseObjectBase::ContinentLevel() const {
    const ActiveHouseBaseComponent* house = House();
    const ContinentComponent* continent = house != nullptr ? house->Continent() : nullptr;
    return continent != nullptr ? continent->Record().Level : 0;
}

double HouseObjectBase::Money() const {
    const ActiveHouseBaseComponent* house = House();
    const ContinentComponent* continent = house != nullptr ? house->Continent() : nullptr;
    return continent != nullptr ? continent->ContinentDataController().Money() : 0.0;
}

// Shared part of the house props: the house's data and the house controller above the prop,
// through which the props read the continent's level and money and report their taps.
#pragma once

#include "passages/IHouseObject.h"
#include "platform/component.h"

class ActiveHouseBaseComponent;
class ActivePassageComponent;

class HouseObjectBase : public platform::Component, public IHouseObject {
public:
    void Initialize(PassageHouseDataController& data) override;
    void OnContinentLevelChanged(int) override {}
    void OnContinentMoneyAmountChanged(double) override {}
    void OnHouseBought() override {}

protected:
    // Shows or hides the prop's object (the prop keeps hearing its house while hidden).
    void SetVisible(bool visible);
    bool IsBought() const;
    int ContinentLevel() const;
    double Money() const;
    ActiveHouseBaseComponent* House() const;

    PassageHouseDataController* _passageHouseData = nullptr;
    ActivePassageComponent* _activePassageComponent = nullptr;
};

// The props of a house building (locked sign, price tag, bought building, marker): each decides
// for itself when it shows, from the house's data and the continent's level and money.
#pragma once

class PassageHouseDataController;

class IHouseObject {
public:
    virtual ~IHouseObject() = default;
    virtual void Initialize(PassageHouseDataController& data) = 0;
    virtual void OnContinentLevelChanged(int level) = 0;
    virtual void OnContinentMoneyAmountChanged(double money) = 0;
    virtual void OnHouseBought() = 0;
};

// What the houses controller of a passage scene asks of each house on it: which house it is,
// binding to the house's data, the two taps (price tag, bought building) and the continent's
// level and money changes.
#pragma once

#include <string>

class PassageComponent;
class PassageHouseDataController;

class IPassageHouse {
public:
    virtual ~IPassageHouse() = default;
    virtual const std::string& PassageHouseID() const = 0;
};

class IPassageHouseController {
public:
    virtual ~IPassageHouseController() = default;
    virtual IPassageHouse& PassageHouse() = 0;
    // `passage` owns `data` and outlives the binding (the scene goes first).
    virtual void Initialize(PassageComponent& passage, PassageHouseDataController& data) = 0;
    virtual void OnTryBought() = 0;
    virtual void OnHouseClicked() = 0;
    virtual void OnContinentLevelChanged(int level) = 0;
    virtual void OnContinentMoneyChanged(double money) = 0;
};

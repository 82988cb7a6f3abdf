// One house of a passage scene: binds its props to the house's data, forwards level and money
// changes to them, buys the house from the price tag and opens the house's screen from the
// bought building. The four houses specialise the marker and the screen.
#pragma once

#include "passages/IPassageHouseController.h"
#include "platform/component.h"
#include "platform/event.h"
#include "platform/handle.h"

#include <string>
#include <vector>

class ContinentComponent;
class IHouseObject;
class PassageComponent;
class PassageHouseDataController;

class ActiveHouseBaseComponent : public platform::Component,
                                 public IPassageHouseController,
                                 public IPassageHouse {
public:
    const std::string& PassageHouseID() const override { return _passageHouseID; }
    void SetPassageHouseID(std::string id) { _passageHouseID = std::move(id); }
    IPassageHouse& PassageHouse() override { return *this; }

    void Initialize(PassageComponent& passage, PassageHouseDataController& data) override;
    // Buys the house when its price is at hand and it is not bought yet: a second tap landing
    // before the price tag hides pays nothing.
    void OnTryBought() override;
    void OnHouseClicked() override;
    void OnContinentLevelChanged(int level) override;
    void OnContinentMoneyChanged(double money) override;

    // Null until bound, and once the passage runtime is gone.
    PassageHouseDataController* PassageHouseComponent() const;
    PassageComponent* Passage() const { return _passage.Get(); }
    ContinentComponent* Continent() const;
    const std::vector<IHouseObject*>& HouseObjects() const { return _houseObjects; }

    // Shown when something inside the bought house can be bought now; null when not authored.
    platform::GameObject* _notificationObject = nullptr;
    bool IsNotificationShown() const;

    platform::Event<ActiveHouseBaseComponent*> OnBought;

    void OnDestroy() override;

protected:
    virtual void InitializeInternal() {}
    virtual void DeinitializeInternal() {}
    virtual void OnBoughtInternal() {}
    // Opens the house's screen.
    virtual void OnClickedInternal() {}
    // What the marker shows on a bought house.
    virtual bool IsSomethingAvailable() const { return false; }
    void RefreshNotification();
    double Money() const;
    int ContinentLevel() const;

private:
    std::string _passageHouseID;
    PassageHouseDataController* _passageHouseComponent = nullptr;
    platform::Ref<PassageComponent> _passage;
    std::vector<IHouseObject*> _houseObjects;
    bool _initialized = false;
};

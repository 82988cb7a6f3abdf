// Trip income of one vehicle: prices every delivered item from the passage's factor sources,
// rolls the captain's crit, sums one unloading in a floating label and credits the sum through
// GameEvents::OnPassageMoneyRecieved when the label is released (last item, a quiet interval,
// or the vehicle's teardown, so delivered items are never lost).
#pragma once

#include "platform/component.h"
#include "platform/event.h"
#include "platform/math.h"
#include "transport/TransportContracts.h"
#include "transport/TripIncomeSources.h"

#include <vector>

class ActivePassageComponent;
class TransportComponent;
class TransportMoneyLabel;

namespace platform {
class Template;
}

class TransportRecieveMoneyController : public platform::Component, public ITransportComponent {
public:
    static inline platform::Event<> OnBoosterRequested;
    static inline platform::Event<> OnMoneyRecieved;

    // The item price: S × (L × (G × F × C)) × (B × balance booster) × balance money.
    static double PriceOf(double s, double l, double g, double f, double c, double b,
                          double balanceBooster, double balanceMoney);

    void Initialize() override;
    void Deinitialize() override;

    double Income() const;
    double GetIncome(bool& isCrit);
    virtual platform::Vector3 GetMoneyLabelPosition() const;

    double TotalMoney() const { return _totalMoney; }
    double PassageUpgradeMultiplier() const { return _passageUpgradeMultiplier; }
    TransportMoneyLabel* CurrentMoneyLabel() const { return _currentMoneylabel; }
    std::size_t OpenLabelCount() const { return _moneyRecievedObjects.size(); }
    int ItemsInLabel() const { return _itemsInLabel; }

    void Update() override;
    void OnDestroy() override { Deinitialize(); }

    const platform::Template* _moneyRecievedObjectPrefab = nullptr;
    const platform::Template* _moneyRecievedCritObjectPrefab = nullptr;
    float _intervalForShow = 1.0f;
    platform::Vector3 _moneyLabelOffset{0.0f, 1.5f, 0.0f};

private:
    void RecieverController_OnItemReleased(bool isLastItem);
    void CreateCrtiLabel(platform::Vector3 position, double money);
    void CreateMoneyLabel(platform::Vector3 position, double money, bool isCrit, bool isLastItem);
    void ReleaseLabel();
    void OnLabelReleased(TransportMoneyLabel* label);
    TransportMoneyLabel* TakeLabel(const platform::Template* prefab);

    std::vector<TransportMoneyLabel*> _moneyRecievedObjects;
    ITransportRecieverController* _transportRecieverController = nullptr;
    ActivePassageComponent* _passage = nullptr;
    TransportComponent* _ferry = nullptr;
    ITripIncomeSources* _sources = nullptr;
    ITripIncomeObserver* _observer = nullptr;
    TransportMoneyLabel* _currentMoneylabel = nullptr;
    bool _watcherRunning = false;
    double _totalMoney = 0.0;
    double _lastIncrementTime = 0.0;
    double _passageUpgradeMultiplier = 1.0;
    int _itemsInLabel = 0;
    bool _isInitialized = false;
};

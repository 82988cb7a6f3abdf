// Pricing, labels, the release watcher and the credit of one unloading.
#include "transport/TransportRecieveMoneyController.h"

#include "core/GameEvents.h"
#include "core/PoolManager.h"
#include "core/SoundCues.h"
#include "passages/TransportDataController.h"
#include "platform/audio/audio.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/time.h"
#include "transport/ActivePassageComponent.h"
#include "transport/TransportComponent.h"
#include "transport/TransportMoneyLabel.h"

#include <algorithm>
#include <cfloat>

// Prices delivered goods and pays out the sum of one unloading through a floating label. Each item
// released by the vehicle's receiver is priced, added to _totalMoney and shown on the open label,
// and a crit item also gets a short-lived label of its own. The money is credited when the label
// closes: on the last item, after a quiet interval seen by Update, or in Deinitialize. Initialize
// must run first, since it finds the income sources and subscribes to the receiver. Labels taken
// stay in _moneyRecievedObjects until their release callback returns them to the pool or destroys
// them.
double TransportRecieveMoneyController::PriceOf(double s, double l, double g, double f, double c,
                                                double b, double balanceBooster,
                                                double balanceMoney) {
    return s * (l * (g * f * c)) * (b * balanceBooster) * balanceMoney;
}

// Without income sources the set-up still completes: items are then counted and labelled, but
// Income prices them at 0.
void TransportRecieveMoneyController::Initialize() {
    _passage = ActivePassageComponent::FindAbove<ActivePassageComponent>(transform());
    _ferry = GetComponent<TransportComponent>();
    _transportRecieverController = GetComponent<ITransportRecieverController>();
    _moneyRecievedObjects.reserve(8);
    if (_passage != nullptr) {
        _sources = _passage->Links().IncomeSources;
        _observer = _passage->Links().IncomeObserver;
    }
    if (_sources == nullptr) {
        platform::Log::Errorf("income", "vehicle '{}': passage '{}' has no income sources", name(),
                              _passage ? _passage->PassageId() : std::string());
    } else {
        // Read once: a continent upgrade reaches the vehicle when its scene is built again.
        const float s = static_cast<float>(_sources->StartIncomeCoeff() +
                                           static_cast<float>(_sources->ContinentIncomeUpgrade()));
        // The floor of 0.01 keeps a zero or negative sum from wiping out or reversing the whole
        // product. A start coefficient of 1.0 with an upgrade of 0.5 passes through as 1.5.
        _passageUpgradeMultiplier = std::clamp(s, 0.01f, FLT_MAX);
    }
    if (_transportRecieverController != nullptr) {
        _transportRecieverController->OnItemReleased.Add(
            this, &TransportRecieveMoneyController::RecieverController_OnItemReleased);
    }
    _isInitialized = true;
}

// OnDestroy calls this too, so the flag makes a second call do nothing. The receiver is
// unsubscribed before the payout so that an item arriving during it cannot open a new label.
void TransportRecieveMoneyController::Deinitialize() {
    if (!_isInitialized) return;
    _isInitialized = false;
    if (_transportRecieverController != nullptr) {
        _transportRecieverController->OnItemReleased.Remove(
            this, &TransportRecieveMoneyController::RecieverController_OnItemReleased);
    }
    _watcherRunning = false;
    // Items already delivered are paid even when the scene goes away mid-unloading.
    if (_totalMoney > 0.0) ReleaseLabel();
    while (!_moneyRecievedObjects.empty()) OnLabelReleased(_moneyRecievedObjects.back());
    // The loop above has already given this label back if it was still open, so the pointer must
    // not outlive it.
    _currentMoneylabel = nullptr;
}

// The other factors are read afresh on each call, while the passage multiplier is the one cached
// by Initialize. For example, 1.5 × (2 × (1 × 3 × 1)) × (2 × 1) × 1 gives 18. A vehicle without a
// TransportComponent uses 1 for its own factor.
double TransportRecieveMoneyController::Income() const {
    if (_sources == nullptr) return 0.0;
    return PriceOf(_passageUpgradeMultiplier, _sources->LightHouseMultiplier(),
                   _sources->GlobalIncome(), _ferry ? _sources->FerryIncome(*_ferry) : 1.0,
                   static_cast<double>(_sources->CashierIncomeCoeff()),
                   _sources->BoosterMultiplier(), _sources->BalanceBoosterMultiplier(),
                   _sources->BalanceMoneyReceived());
}

double TransportRecieveMoneyController::GetIncome(bool& isCrit) {
    // The crit question is asked again on each call, so the price and the flag must be taken from
    // the same call. Without sources the flag stays false, which also keeps CritValue from being
    // read through a null pointer. An income of 18 with a crit value of 5 gives 90.
    isCrit = _sources != nullptr && _sources->IsCrit();
    const double income = Income();
    return isCrit ? income * static_cast<double>(_sources->CritValue()) : income;
}

platform::Vector3 TransportRecieveMoneyController::GetMoneyLabelPosition() const {
    return transform().position() + _moneyLabelOffset;
}

void TransportRecieveMoneyController::RecieverController_OnItemReleased(bool isLastItem) {
    bool isCrit = false;
    const double money = GetIncome(isCrit);
    // The sum must grow before the label is touched, because the last item closes the label inside
    // CreateMoneyLabel and credits _totalMoney there.
    _totalMoney += money;
    if (_observer != nullptr && _passage != nullptr) {
        PricedItem item;
        item.time = platform::Time::timeAsDouble();
        item.passage = &_passage->PassageId();
        item.vehicle =
            _ferry && _ferry->TransportData() ? &_ferry->TransportData()->Transport.Id : nullptr;
        item.trip = _ferry ? _ferry->TripIndex() : 0;
        item.price = money;
        item.crit = isCrit;
        _observer->OnItemPriced(item);
    }
    const platform::Vector3 p = GetMoneyLabelPosition();
    // The crit label is an extra display: its amount is not added to _totalMoney again, and the
    // item still goes into the running label below.
    if (isCrit) {
        CreateCrtiLabel(p, money);
        platform::Audio::Play(SoundCues::Crit);
    }
    CreateMoneyLabel(p, money, isCrit, isLastItem);
}

TransportMoneyLabel* TransportRecieveMoneyController::TakeLabel(const platform::Template* prefab) {
    TransportMoneyLabel* label = nullptr;
    if (prefab != nullptr) label = PoolManager::Instance()->GetObject<TransportMoneyLabel>(*prefab);
    // A label made here has no origin prefab, which is how OnLabelReleased later knows to destroy
    // it instead of pooling it.
    if (label == nullptr) {
        platform::GameObject* object = platform::GameObject::Create("MoneyLabel");
        label = object->AddComponent<TransportMoneyLabel>();
    }
    _moneyRecievedObjects.push_back(label);
    return label;
}

void TransportRecieveMoneyController::CreateCrtiLabel(platform::Vector3 position, double money) {
    TransportMoneyLabel* label = TakeLabel(_moneyRecievedCritObjectPrefab);
    label->transform().SetPosition({position.x, 2.0f, position.z + 1.0f});
    label->Initialize(money, true);
    // Released straight after its start, so it never becomes _currentMoneylabel and does not
    // affect the running sum.
    label->Release([this](TransportMoneyLabel* l) { OnLabelReleased(l); });
}

void TransportRecieveMoneyController::CreateMoneyLabel(platform::Vector3 position, double money,
                                                       bool isCrit, bool isLastItem) {
    _lastIncrementTime = platform::Time::unscaledTimeAsDouble();
    if (_currentMoneylabel == nullptr) {
        _currentMoneylabel = TakeLabel(_moneyRecievedObjectPrefab);
        _currentMoneylabel->transform().SetPosition({position.x, 2.0f, position.z});
        // Starts at zero because AddMoney below adds the first item too, and this also clears the
        // sum of a reused label. Items of 10, 20 and 30 end at 60. The crit flag and the position
        // come from the first item alone.
        _currentMoneylabel->Initialize(0.0, isCrit);
        _watcherRunning = true;
    }
    _currentMoneylabel->AddMoney(money);
    ++_itemsInLabel;
    if (isLastItem) {
        _watcherRunning = false;
        ReleaseLabel();
    }
}

void TransportRecieveMoneyController::Update() {
    if (!_watcherRunning) return;
    // The interval runs from the latest item, in unscaled time, so changing the game speed does
    // not stretch it. With the default of 1 second, items at 0, 0.6 and 1.2 close the label at the
    // first update from 2.2 on.
    if (platform::Time::unscaledTimeAsDouble() - _lastIncrementTime >=
        static_cast<double>(_intervalForShow)) {
        _watcherRunning = false;
        ReleaseLabel();
    }
}

void TransportRecieveMoneyController::ReleaseLabel() {
    if (_currentMoneylabel == nullptr) return;
    TransportMoneyLabel* label = _currentMoneylabel;
    // The label, sum and count are copied and cleared before anything is notified, so a handler
    // that leads back here finds no open label and cannot credit the same money twice.
    _currentMoneylabel = nullptr;
    const double total = _totalMoney;
    const int items = _itemsInLabel;
    _totalMoney = 0.0;
    _itemsInLabel = 0;
    label->Release([this](TransportMoneyLabel* l) { OnLabelReleased(l); });
    OnMoneyRecieved.Raise();
    // Static because the observer record holds a pointer to the id, which needs a string that
    // outlives this expression.
    static const std::string NO_PASSAGE;
    const std::string& passageId = _passage ? _passage->PassageId() : NO_PASSAGE;
    if (_observer != nullptr) {
        CreditedLabel credited;
        credited.time = platform::Time::timeAsDouble();
        credited.passage = &passageId;
        credited.vehicle =
            _ferry && _ferry->TransportData() ? &_ferry->TransportData()->Transport.Id : nullptr;
        credited.credit = total;
        credited.items = items;
        _observer->OnLabelCredited(credited);
    }
    GameEvents::OnPassageMoneyRecieved.Raise(passageId, total);
}

void TransportRecieveMoneyController::OnLabelReleased(TransportMoneyLabel* label) {
    auto it = std::find(_moneyRecievedObjects.begin(), _moneyRecievedObjects.end(), label);
    // A label no longer listed was already handled, so a repeated callback ends here. Erasing the
    // entry before the return or destruction also lets the loop in Deinitialize finish.
    if (it == _moneyRecievedObjects.end()) return;
    _moneyRecievedObjects.erase(it);
    if (!label->IsAlive()) return;
    if (label->OriginPrefab() != nullptr) {
        PoolManager::Instance()->ReturnToPool(label);
    } else {
        platform::GameObject::Destroy(&label->gameObject());
    }
}

// The floating amount above a vehicle that sums one unloading, pooled. Logical here: it holds
// its position, sum and crit flag; a drawn run gives it a view that shows it as world-space
// text ("{0}$" or "CRIT!") and lets it rise after its release.
#pragma once

#include "core/IPoolable.h"
#include "platform/component.h"

#include <functional>

class TransportMoneyLabel;

// What shows a label; headless labels have none.
class ITransportMoneyLabelView {
public:
    virtual ~ITransportMoneyLabelView() = default;
    virtual void OnLabelStarted(const TransportMoneyLabel& label) = 0;
    virtual void OnLabelChanged(const TransportMoneyLabel& label) = 0;
    virtual void OnLabelReleased(const TransportMoneyLabel& label) = 0;
};

class TransportMoneyLabel : public platform::Component, public IPoolable {
public:
    using ReleasedCallback = std::function<void(TransportMoneyLabel*)>;

    void Initialize(double money, bool isCrit);
    void AddMoney(double money);
    // Ends the label; `onReleased` runs once its release is over (at once, logically).
    void Release(ReleasedCallback onReleased);

    double Money() const { return _money; }
    bool IsCrit() const { return _isCrit; }
    // "{0}$" or "CRIT!".
    bool IsReleased() const { return _isReleased; }

    void SetView(ITransportMoneyLabelView* view) { _view = view; }
    ITransportMoneyLabelView* View() const { return _view; }

    const platform::Template* OriginPrefab() const override { return _originPrefab; }
    void SetOriginPrefab(const platform::Template* prefab) override { _originPrefab = prefab; }
    platform::GameObject& PoolObject() override { return gameObject(); }
    void OnReturnToPool() override { _isReleased = true; }
    void OnCreatedFromPool() override {}

private:
    double _money = 0.0;
    bool _isCrit = false;
    bool _isReleased = false;
    ITransportMoneyLabelView* _view = nullptr;
    const platform::Template* _originPrefab = nullptr;
};

// The floating amount above a vehicle that sums one unloading, pooled. Logical only here: it
// holds its position, sum and crit flag; the renderer shows it as world-space text.
#pragma once

#include "core/IPoolable.h"
#include "platform/component.h"

#include <functional>

class TransportMoneyLabel : public platform::Component, public IPoolable {
public:
    using ReleasedCallback = std::function<void(TransportMoneyLabel*)>;

    void Initialize(double money, bool isCrit);
    void AddMoney(double money) { _money += money; }
    // Ends the label; `onReleased` runs once its release is over (at once, logically).
    void Release(ReleasedCallback onReleased);

    double Money() const { return _money; }
    bool IsCrit() const { return _isCrit; }
    // "{0}$" or "CRIT!".
    bool IsReleased() const { return _isReleased; }

    const platform::Template* OriginPrefab() const override { return _originPrefab; }
    void SetOriginPrefab(const platform::Template* prefab) override { _originPrefab = prefab; }
    platform::GameObject& PoolObject() override { return gameObject(); }
    void OnReturnToPool() override { _isReleased = true; }
    void OnCreatedFromPool() override {}

private:
    double _money = 0.0;
    bool _isCrit = false;
    bool _isReleased = false;
    const platform::Template* _originPrefab = nullptr;
};

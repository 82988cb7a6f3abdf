// The click event's object (a pearl): it appears at the passage's appear point, pays money and
// experience on every tap with a floating label, and hides after its last tap or its life time.
#pragma once

#include "events/objects/PassageEventObject.h"
#include "platform/math.h"

#include <vector>

class TouchDetecter3D;
class TransportMoneyLabel;
namespace platform {
class Template;
}

class PassageEventObjectClick : public PassageEventObject {
public:
    static constexpr const char* OBJECT_NAME = "ClickEvent";

    PassageEventObjectClick() : PassageEventObject(PassageEventType::Click) {}

    void Initialize(GameEvent& gameEvent) override;
    void Tap();

    bool IsAppeared() const { return _isAppeared; }
    double CurrencyPerClick() const { return _currencyPerClick; }
    int TotalClickCount() const { return _totalClickCount; }
    int TargetClickCount() const { return _targetClickCount; }
    float LifeTime() const { return _lifeTime; }

    // Single precision and at least 1, as the per-tap pay is shown and booked.
    static double CurrencyPerClickFor(double reward, int targetClickCount);

    TouchDetecter3D* _touchDetecter3D = nullptr;
    const platform::Template* _moneyRecievedObjectPrefab = nullptr;
    platform::Vector3 _moneyLabelOffset{0.0f, 1.5f, 0.0f};

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    void Kill();
    void ShowLabel(double amount);
    void OnLabelReleased(TransportMoneyLabel* label);

    int _targetClickCount = 0;
    float _lifeTime = 0.0f;
    double _reward = 0.0;
    bool _isAppeared = false;
    double _currencyPerClick = 0.0;
    std::vector<TransportMoneyLabel*> _moneyRecievedObjects;
    int _totalClickCount = 0;
    bool _listening = false;
};

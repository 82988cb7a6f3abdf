// A car that is loaded at a releasing point and drives off with its load: it shows load
// objects in proportion to what was placed on it and runs on the passage time scale.
#pragma once

#include "core/IPoolable.h"
#include "platform/component.h"
#include "platform/math.h"
#include "transport/IPassageTimeScale.h"
#include "transport/TransportContracts.h"

#include <vector>

namespace platform {
class GameObject;
}

class ResourceTransferCar : public platform::Component,
                            public IPassageTimeScaleConsumer,
                            public IPoolable {
public:
    // Places `count` items over `duration` of car time, one call per item.
    void Place(int count, float duration, TransportCallback onItemPlaced,
               TransportCallback onComplete);
    // Drives to `target` in `duration` of car time; replaces a drive under way.
    virtual void MoveToPoint(platform::Vector3 target, float duration,
                             TransportCallback onComplete);

    int AvailablePlaceCount() const { return _capacity - _placedCount; }
    int PlacedCount() const { return _placedCount; }
    int ConsumersCount() const { return _consumersCount; }
    bool IsReady() const { return _isReady; }
    void SetReady(bool ready) { _isReady = ready; }
    bool IsMoving() const { return _moving; }
    float TimeScale() const { return _timeScale; }
    // Load objects shown now.
    int ShownCount() const;

    // IPassageTimeScaleConsumer
    void Register() override;
    void Remove() override;
    void Pause() override {}
    void Resume() override {}
    void OnTimeScaleFactorUpdate(float factor) override;
    void OnProviderDestroyed(IPassageTimeScaleProvider* provider) override;

    // IPoolable
    const platform::Template* OriginPrefab() const override { return _originPrefab; }
    void SetOriginPrefab(const platform::Template* prefab) override { _originPrefab = prefab; }
    platform::GameObject& PoolObject() override { return gameObject(); }
    void OnReturnToPool() override;
    void OnCreatedFromPool() override;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    int _capacity = 40;
    std::vector<platform::GameObject*> _places;

protected:
    virtual void OnArrived() {}

private:
    void UpdateDisplay();

    const platform::Template* _originPrefab = nullptr;
    IPassageTimeScaleProvider* _provider = nullptr;
    float _timeScale = 1.0f;
    int _placedCount = 0;
    int _consumersCount = 0;
    bool _isReady = false;
    bool _isStaying = false;
    float _fillAmount = 0.0f;
    // The running placement.
    int _toPlace = 0;
    float _placeStep = 0.0f;
    float _placeElapsed = 0.0f;
    TransportCallback _onItemPlaced;
    TransportCallback _onPlaced;
    // The running drive.
    bool _moving = false;
    float _moveElapsed = 0.0f;
    float _moveDuration = 0.0f;
    platform::Vector3 _start{0.0f};
    platform::Vector3 _target{0.0f};
    TransportCallback _onArrived;
};

// The ninth passage's car spins its wheels while it drives; it draws no wheels of its own here.
class ResourceTransferCar_9 : public ResourceTransferCar {
public:
    bool WheelsTurning() const { return IsMoving(); }
};

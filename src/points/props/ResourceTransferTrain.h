// A train of loaded carriages that a crane unloads carriage by carriage; it moves so that the
// carriage being unloaded stands at the crane, and says when a carriage or the whole train is
// empty. It moves in plain game time, not the passage's pace.
#pragma once

#include "core/IPoolable.h"
#include "platform/component.h"
#include "platform/event.h"
#include "platform/math.h"
#include "transport/TransportContracts.h"

#include <vector>

class TrainCarriage;

class ResourceTransferTrain : public platform::Component, public IPoolable {
public:
    // Takes `count` items off the active carriage; moves on to the next when it is empty.
    void Recieve(int count);
    // Moves until the active carriage's centre stands at `point`; replaces a move under way.
    void MoveToPoint(platform::Vector3 point, float duration, TransportCallback onComplete);
    bool IsReady() const { return _isReady; }
    bool IsMoving() const { return _moving; }
    TrainCarriage* ActiveCarriage() const { return _activeCarriage; }
    // Every carriage unloaded.
    bool IsEmptied() const {
        return _currentCarriageIndex >= static_cast<int>(_trainCarriages.size());
    }
    // Every carriage full again, the first one active.
    void Refill();

    platform::Event<ResourceTransferTrain*> OnEmptied;
    platform::Event<ResourceTransferTrain*> OnCarriageEmptied;

    void OnEnable() override;
    void Update() override;

    // IPoolable
    const platform::Template* OriginPrefab() const override { return _originPrefab; }
    void SetOriginPrefab(const platform::Template* prefab) override { _originPrefab = prefab; }
    platform::GameObject& PoolObject() override { return gameObject(); }
    void OnReturnToPool() override;
    void OnCreatedFromPool() override { Refill(); }

    std::vector<TrainCarriage*> _trainCarriages;

private:
    const platform::Template* _originPrefab = nullptr;
    bool _isReady = false;
    TrainCarriage* _activeCarriage = nullptr;
    int _currentCarriageIndex = 0;
    bool _moving = false;
    float _elapsed = 0.0f;
    float _duration = 0.0f;
    platform::Vector3 _start{0.0f};
    platform::Vector3 _target{0.0f};
    TransportCallback _onArrived;
};

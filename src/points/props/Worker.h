// A box-carrying worker of a goods point: walks to a spot after a delay, shows whether it
// carries something, and goes back to its pool when its point is done with it.
#pragma once

#include "core/IPoolable.h"
#include "platform/component.h"
#include "platform/math.h"
#include "transport/TransportContracts.h"

namespace platform {
class GameObject;
}

class Worker : public platform::Component, public IPoolable {
public:
    virtual void TakeBox(platform::GameObject* resourceObject);
    void ReleaseBox();
    // Replaces a walk under way (its callback is dropped).
    void MoveToPoint(platform::Vector3 target, float delay, float duration,
                     TransportCallback onComplete);
    void OnTimeScaleChanged(float timeScale) { _currentTimeScale = timeScale; }
    bool IsMoving() const { return _moving; }
    bool IsCarrying() const { return _carrying; }

    void Update() override;

    // IPoolable
    const platform::Template* OriginPrefab() const override { return _originPrefab; }
    void SetOriginPrefab(const platform::Template* prefab) override { _originPrefab = prefab; }
    platform::GameObject& PoolObject() override { return gameObject(); }
    void OnReturnToPool() override;
    void OnCreatedFromPool() override {}

    platform::GameObject* _busyObject = nullptr;
    platform::GameObject* _freeObject = nullptr;
    float _currentTimeScale = 1.0f;

private:
    const platform::Template* _originPrefab = nullptr;
    bool _moving = false;
    bool _carrying = false;
    float _delay = 0.0f;
    float _elapsed = 0.0f;
    float _duration = 0.0f;
    platform::Vector3 _start{0.0f};
    platform::Vector3 _target{0.0f};
    TransportCallback _onComplete;
};

// The worker of the fifth passage carries a box that matches the item it picked up; the
// passage draws one kind of box, so it behaves as any worker.
class Worker_5 : public Worker {};

// MoneyRecievedObject: the pooled floating label that sums the payments of one unloading above a
// vehicle. It rises along a short clip once released and then goes back to its pool.
// MoneyRecievedCritObject is the critical-delivery variant that always reads "CRIT!".
#pragma once

#include "core/IPoolable.h"
#include "platform/component.h"
#include "platform/math.h"

#include <cstdint>
#include <functional>
#include <string>

namespace platform {
class WorldLabel;
class Transform;
} // namespace platform

// The rise clip of the label: how long it plays and how far the label climbs.
struct MoneyRiseClip {
    float length = 0.9f;
    float height = 1.5f;
};

class MoneyRecievedObject : public platform::Component, public IPoolable {
public:
    static constexpr float CLIP_SPEED = 0.9f;

    MoneyRecievedObject(platform::WorldLabel* label, platform::Transform* rotatingChild,
                        MoneyRiseClip clip = {});

    void Initialize(double money, bool isCrit);
    void Add(double money);
    virtual void Release(std::function<void(MoneyRecievedObject*)> onReleased);

    double CurrentMoney() const { return _currentMoney; }
    // The animator stand-in: the last trigger fired and whether the rise is playing.
    const std::string& LastTrigger() const { return _lastTrigger; }
    bool IsRising() const { return _rising; }

    const platform::Template* OriginPrefab() const override { return _origin; }
    void SetOriginPrefab(const platform::Template* prefab) override { _origin = prefab; }
    platform::GameObject& PoolObject() override { return gameObject(); }
    void OnReturnToPool() override;
    void OnCreatedFromPool() override {}

    void Awake() override;
    void Update() override;

    std::string _startTrigger = "Start";
    std::string _addTrigger = "Add";

protected:
    virtual void UpdateLabel(double money);
    // Seconds of game time between the start trigger and the return to the pool.
    virtual float ReleaseDelay() const { return _animationClip.length / CLIP_SPEED; }
    platform::WorldLabel* Label() const { return _moneyCountLabel; }

private:
    void Fire(const std::string& trigger);
    void FinishRelease();

    platform::WorldLabel* _moneyCountLabel;
    platform::Transform* _rotatingChild;
    MoneyRiseClip _animationClip;
    platform::Color _defaultColor{};
    double _currentMoney = 0.0;
    const platform::Template* _origin = nullptr;
    std::string _lastTrigger;
    bool _rising = false;
    float _riseTime = 0.0f;
    // The pending trip back to the pool: a deadline checked per frame rather than a routine,
    // so a label released every delivery costs no coroutine frame.
    bool _releasePending = false;
    double _releaseAt = 0.0;
    std::int64_t _releaseFrame = 0;
    std::function<void(MoneyRecievedObject*)> _onReleased;
};

class MoneyRecievedCritObject : public MoneyRecievedObject {
public:
    static constexpr float CRIT_RELEASE_DELAY = 0.8f;
    using MoneyRecievedObject::MoneyRecievedObject;

protected:
    void UpdateLabel(double money) override;
    float ReleaseDelay() const override { return CRIT_RELEASE_DELAY; }
};

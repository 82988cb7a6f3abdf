// A passenger: a pooled group of four figures that walks from point to point when its crowd
// controller updates it (the crowd runs all its passengers in one loop). Callbacks are single
// slots bound to their owner, so moving a passenger never allocates.
#pragma once

#include "core/IPoolable.h"
#include "platform/component.h"
#include "platform/math.h"

#include <functional>
#include <vector>

class PassengerInternal;

class Passenger : public platform::Component, public IPoolable {
public:
    static constexpr float RADIUS = 0.4f;
    using PassengerCallback = std::function<void(Passenger*)>;

    // Where the passenger is in its life; kept by the crowd for its counters.
    enum class State { Pooled, Waiting, Boarding, OnBoard, Leaving };

    // Raised once when the next move actually starts (after its delay), then cleared.
    PassengerCallback OnStartMove;

    void Initialize();
    void MoveTo(platform::Vector3 targetPosition, float duration, PassengerCallback onComplete,
                float delay = 0.0f);
    void StopMove() { _isActive = false; }
    // Replaces the arrival callback of the running move (an owner going away hands it on).
    void SetOnComplete(PassengerCallback onComplete) { _onComplete = std::move(onComplete); }
    void UpdatePassenger(float deltaTime, float timeScale);
    void SitDown();
    void StandUp();

    platform::Vector3 TargetPosition() const { return _targetPosition; }
    bool IsInitialized() const { return _isInitialized; }
    bool IsSitting() const { return _isSitting; }
    bool IsMoving() const { return _isActive; }
    const std::vector<PassengerInternal*>& PassengerInternals() const {
        return _passengerInternals;
    }

    State CurrentState() const { return _state; }
    void SetState(State state) { _state = state; }

    // IPoolable
    const platform::Template* OriginPrefab() const override { return _originPrefab; }
    void SetOriginPrefab(const platform::Template* prefab) override { _originPrefab = prefab; }
    platform::GameObject& PoolObject() override { return gameObject(); }
    void OnReturnToPool() override;
    void OnCreatedFromPool() override {}

private:
    std::vector<PassengerInternal*> _passengerInternals;
    float _duration = 0.0f;
    float _currentTime = 0.0f;
    float _currentDelay = -1.0f;
    float _timeScale = 1.0f;
    platform::Vector3 _startPosition{0.0f};
    platform::Vector3 _targetPosition{0.0f};
    PassengerCallback _onComplete;
    bool _isActive = false;
    bool _isInitialized = false;
    bool _isSitting = false;
    State _state = State::Pooled;
    const platform::Template* _originPrefab = nullptr;
};

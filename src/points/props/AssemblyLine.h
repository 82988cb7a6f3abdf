// A conveyor belt that brings items to a receiving point: items slide left one step per
// shift and every item that drops off the left end reappears behind the last one, counting as
// one item delivered. Runs on the passage time scale.
#pragma once

#include "platform/component.h"
#include "platform/math.h"
#include "transport/IPassageTimeScale.h"
#include "transport/TransportContracts.h"

#include <vector>

class AssemblyLineItem : public platform::Component {
public:
    platform::Vector3 StartPosition{0.0f};
};

class AssemblyLine : public platform::Component, public IPassageTimeScaleConsumer {
public:
    // Registers with the time scale and slides the items onto the belt.
    void Initialize();
    // Runs shifts of `duration` until `count` items have dropped off, then completes.
    void Recieve(int count, float duration, TransportCallback onItemRecieved,
                 TransportCallback onComplete);
    bool IsBusy() const { return _isBusy; }
    float TimeScale() const { return _timeScale; }
    std::size_t ItemCount() const { return _items.size(); }

    // IPassageTimeScaleConsumer
    void Register() override;
    void Remove() override;
    void Pause() override {}
    void Resume() override {}
    void OnTimeScaleFactorUpdate(float factor) override;
    void OnProviderDestroyed(IPassageTimeScaleProvider* provider) override;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    platform::Vector3 _leftBorderLocalPosition{-2.0f, 0.0f, 0.0f};
    platform::Vector3 _rightBorderLocalPosition{2.0f, 0.0f, 0.0f};
    float _stepOffset = 0.5f;

private:
    enum class Mode { Idle, Fill, Recieve };
    void CollectItems();
    void EnsureItems();
    void SortItems();
    void BeginShift(float duration);
    // True when the shift ended this frame.
    bool AdvanceShift(float dt);
    void OnShiftEnded();

    std::vector<AssemblyLineItem*> _items;
    std::vector<platform::Vector3> _startPositions;
    AssemblyLineItem* _lastItem = nullptr;
    float _timeScale = 1.0f;
    bool _isBusy = false;
    TransportCallback _onItemRecieved;
    TransportCallback _onComplete;
    int _countToRecieve = 0;
    Mode _mode = Mode::Idle;
    float _shiftDuration = 0.0f;
    float _recieveDuration = 0.0f;
    float _t = 0.0f;
    IPassageTimeScaleProvider* _provider = nullptr;
};

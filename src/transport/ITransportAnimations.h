// What a vehicle body's animation set answers to: the trip cycle's appear, move, stop, board
// and hand-over moments, and the passage's speed-up. The base does nothing, so each set
// overrides only what it shows.
#pragma once

#include "platform/component.h"
#include "transport/IPassageTimeScale.h"

class ITransportAnimations {
public:
    virtual ~ITransportAnimations() = default;
    virtual void Appear() = 0;
    virtual void RecievePassenger() = 0;
    virtual void Release() = 0;
    virtual void Accelerate() = 0;
    virtual void OnTimeScaleChanged(float currentTimeScale) = 0;
    virtual void StopMove() = 0;
    virtual void StartMove() = 0;
    virtual void Upgrade() = 0;
};

class TransportBaseAnimations : public platform::Component, public ITransportAnimations {
public:
    void Appear() override {}
    void RecievePassenger() override {}
    void Release() override {}
    void Accelerate() override {}
    void OnTimeScaleChanged(float currentTimeScale) override { (void)currentTimeScale; }
    void StopMove() override {}
    void StartMove() override {}
    void Upgrade() override {}
};

// A set that follows the passage's time-scale provider itself: lerp(min, max, factor).
class TransportBaseTimeScaleAnimations : public TransportBaseAnimations,
                                         public IPassageTimeScaleConsumer {
public:
    void Register() override;
    void Remove() override;
    void Pause() override {}
    void Resume() override {}
    void OnTimeScaleFactorUpdate(float factor) override;
    void OnProviderDestroyed(IPassageTimeScaleProvider* provider) override;

    void Start() override { Register(); }
    void OnDisable() override { Remove(); }
    void OnDestroy() override { Remove(); }

    float _minTimeScale = 1.0f;
    float _maxTimeScale = 3.0f;
    float _currentTimeScale = 1.0f;

protected:
    IPassageTimeScaleProvider* _timeScaleProvider = nullptr;
};

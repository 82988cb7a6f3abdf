// The passage time-scale contracts: a provider maps the player's tapping to a factor in [0, 1]
// and tells its consumers (movement, crowds, points); consumers leave its list on disable and
// destroy, and a provider that goes first tells them so they never call into it afterwards.
#pragma once

class IPassageTimeScaleConsumer;

class IPassageTimeScaleProvider {
public:
    virtual ~IPassageTimeScaleProvider() = default;
    // Ignores a consumer already listed; answers at once with the current factor (and Pause
    // while paused).
    virtual void OnRegistered(IPassageTimeScaleConsumer* consumer) = 0;
    virtual void OnRemoved(IPassageTimeScaleConsumer* consumer) = 0;
};

class IPassageTimeScaleConsumer {
public:
    virtual ~IPassageTimeScaleConsumer() = default;
    virtual void Register() = 0;
    virtual void Remove() = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual void OnTimeScaleFactorUpdate(float factor) = 0;
    // The provider is going away: forget it without calling it.
    virtual void OnProviderDestroyed(IPassageTimeScaleProvider* provider) = 0;
};

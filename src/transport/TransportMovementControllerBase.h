// Common part of every vehicle movement controller: leg duration and largest speed-up from the
// passage's "upgrade_duration" line, the tap-driven speed-up from the passage's time-scale
// provider, and the pause coefficient.
#pragma once

#include "platform/component.h"
#include "transport/IPassageTimeScale.h"
#include "transport/KeyframeCurve.h"
#include "transport/TransportContracts.h"

// Holds what the vehicle movement controllers share, while derived classes supply the path itself.
// Initialize must run first, as it finds the passage, the upgrade data and the provider the other
// methods rely on. Speed is a product of two parts: a scale from 1 up to the upgrade's limit, and
// a coefficient that is 0 while paused. Move and FinishMovement only report the start and end of a
// leg.
class ActivePassageComponent;
class PassageTransportUpgradesData;
class TransportComponent;

class TransportMovementControllerBase : public platform::Component,
                                        public ITransportMovement,
                                        public ITransportComponent,
                                        public IPassageTimeScaleConsumer {
public:
    // ITransportComponent
    void Initialize() override;
    void Deinitialize() override;

    // ITransportMovement
    bool IsMoving() const override { return _isMoving; }
    // Stays at 0 here; a controller that tracks progress overrides it.
    float PathСompleteness() const override { return 0.0f; }
    void SetRotation(float duration, platform::Vector3 eulerAngles,
                     TransportCallback onComplete) override;
    void SetTarget(Pier* pier) override;
    void Move(TransportCallback onComplete) override;
    // Clears the flag only: no finished event is raised and no callback runs.
    void Stop() override { _isMoving = false; }

    // IPassageTimeScaleConsumer
    void Register() override;
    void Remove() override;
    // Touches the coefficient and not the scale, so Resume brings back the same speed-up.
    void Pause() override { _additionalTimeScaleCoeff = 0.0f; }
    void Resume() override { _additionalTimeScaleCoeff = 1.0f; }
    void OnTimeScaleFactorUpdate(float factor) override;
    void OnProviderDestroyed(IPassageTimeScaleProvider* provider) override;

    float TargetMoveDuration() const { return _targetMoveDuration; }
    float MaxAvailableTimeScale() const { return _maxAvailableTimeScale; }
    float ScaleWithPause() const { return CurrentTimeScale(); }
    float TimeScaleWithoutPause() const { return _currentTimeScale; }

    void OnDisable() override;
    void OnDestroy() override;

    KeyframeCurve _additionalTimeScaleCurve = KeyframeCurve::Linear(1.0f, 1.0f);

protected:
    // The rate for advancing movement: 0 while paused, otherwise the scale itself.
    float CurrentTimeScale() const { return _currentTimeScale * _additionalTimeScaleCoeff; }
    void SetCurrentTimeScale(float value);

    // Runs on initialization, on each new target and on each upgrade, so an override must cope
    // with being called in mid-leg.
    virtual void InitializeByInfo();
    virtual void FinishMovement();
    virtual void OnNextTransportChanged(ITransport* next) { (void)next; }
    void UpgradesDataVelocity_OnUpgraded(PassageTransportUpgradesData* data);

    bool _isMoving = false;
    float _currentTimeScale = 1.0f;
    float _additionalTimeScaleCoeff = 1.0f;
    // Never below 1, since it is the upper end of a clamp that starts at 1.
    float _maxAvailableTimeScale = 1.0f;
    float _targetMoveDuration = 1.0f;
    TransportComponent* _transport = nullptr;
    ActivePassageComponent* _activePassageComponent = nullptr;
    // Doubles as the registration mark: null means not registered.
    IPassageTimeScaleProvider* _timeScaleProvider = nullptr;
    // Null without a passage or its duration upgrade; the duration and the limit then keep their
    // defaults.
    PassageTransportUpgradesData* _ferriesUpgradesDataVelocity = nullptr;
    float _lastFactor = 0.0f;
    bool _isInitialized = false;
};

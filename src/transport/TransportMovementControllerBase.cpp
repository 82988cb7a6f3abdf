// Duration, speed-up and time-scale registration shared by the movement controllers.
#include "transport/TransportMovementControllerBase.h"

#include "passages/FerriesUpgradeSettings.h"
#include "passages/PassageTransportUpgradesData.h"
#include "platform/log.h"
#include "transport/ActivePassageComponent.h"
#include "transport/TransportComponent.h"

#include <algorithm>
#include <cmath>

// Links a vehicle to its passage: it finds the transport and the passage above it, subscribes to
// the duration upgrade and to the change of transport, then registers with the time-scale
// provider. Upgrades set the leg duration and the largest speed-up, while the provider sends a
// factor from 0 to 1. Both paths end in SetCurrentTimeScale, which keeps the speed between 1 and
// that largest value. Deinitialize undoes the subscriptions and the registration.
void TransportMovementControllerBase::Initialize() {
    SetCurrentTimeScale(1.0f);
    _transport = GetComponent<TransportComponent>();
    _activePassageComponent =
        ActivePassageComponent::FindAbove<ActivePassageComponent>(transform());
    if (_activePassageComponent != nullptr) {
        _ferriesUpgradesDataVelocity =
            _activePassageComponent->GeneralUpgrade(FerryUpgradeIds::DURATION);
    }
    if (_ferriesUpgradesDataVelocity != nullptr) {
        _ferriesUpgradesDataVelocity->OnUpgraded.Add(
            this, &TransportMovementControllerBase::UpgradesDataVelocity_OnUpgraded);
    }
    if (_transport != nullptr) {
        _transport->OnNextTransportChanged.Add(
            this, "movement.next", [this](ITransport* next) { OnNextTransportChanged(next); });
    }
    _isInitialized = true;
    InitializeByInfo();
    Register();
}

void TransportMovementControllerBase::Deinitialize() {
    // OnDestroy also calls this, so the flag turns a second call into a no-op.
    if (!_isInitialized) return;
    _isInitialized = false;
    Remove();
    if (_ferriesUpgradesDataVelocity != nullptr) {
        _ferriesUpgradesDataVelocity->OnUpgraded.Remove(
            this, &TransportMovementControllerBase::UpgradesDataVelocity_OnUpgraded);
    }
    if (_transport != nullptr) _transport->OnNextTransportChanged.Remove(this, "movement.next");
}

void TransportMovementControllerBase::InitializeByInfo() {
    if (_ferriesUpgradesDataVelocity == nullptr) return;
    const int level = _ferriesUpgradesDataVelocity->Upgrade.Level;
    // The curve is read at level / 32, so level 16 reads it at 0.5.
    const float curveValue =
        _additionalTimeScaleCurve.Evaluate(static_cast<float>(level) * 0.03125f);
    // A curve below 1 (or broken) would make the clamp's range empty.
    _maxAvailableTimeScale = std::isfinite(curveValue) ? std::max(1.0f, curveValue) : 1.0f;
    _targetMoveDuration = static_cast<float>(_ferriesUpgradesDataVelocity->Value());
    // The limit is already updated here, since SetCurrentTimeScale clamps to it. With a limit of 3
    // and a last factor of 0.5 the scale becomes 2, so a running speed-up follows the upgrade at
    // once.
    SetCurrentTimeScale(1.0f + (_maxAvailableTimeScale - 1.0f) * _lastFactor);
}

void TransportMovementControllerBase::UpgradesDataVelocity_OnUpgraded(
    PassageTransportUpgradesData* data) {
    (void)data;
    InitializeByInfo();
}

void TransportMovementControllerBase::SetCurrentTimeScale(float value) {
    if (!std::isfinite(value)) value = 1.0f;
    _currentTimeScale = std::clamp(value, 1.0f, _maxAvailableTimeScale);
    // Raised on each call, even when the clamped value is the same as before.
    OnMovementTimeScaleChanged.Raise(_currentTimeScale);
}

void TransportMovementControllerBase::SetTarget(Pier* pier) {
    (void)pier;
    // A virtual call: a derived controller's own InitializeByInfo runs, so a new target also picks
    // up the current duration.
    InitializeByInfo();
}

// Sets the flag and raises the event but drops the callback; a derived controller has to store it
// and run it itself.
void TransportMovementControllerBase::Move(TransportCallback onComplete) {
    (void)onComplete;
    _isMoving = true;
    OnMovementStarted.Raise();
}

void TransportMovementControllerBase::FinishMovement() {
    OnMovementFinished.Raise();
}

void TransportMovementControllerBase::SetRotation(float duration, platform::Vector3 eulerAngles,
                                                  TransportCallback onComplete) {
    (void)duration;
    (void)eulerAngles;
    (void)onComplete;
}

void TransportMovementControllerBase::Register() {
    // A provider already held means the controller is registered, so calling this again does not
    // register it twice.
    if (_timeScaleProvider != nullptr || _activePassageComponent == nullptr) return;
    _timeScaleProvider = _activePassageComponent->TimeScaleProvider();
    if (_timeScaleProvider != nullptr) _timeScaleProvider->OnRegistered(this);
}

void TransportMovementControllerBase::Remove() {
    if (_timeScaleProvider == nullptr) return;
    IPassageTimeScaleProvider* provider = _timeScaleProvider;
    // Cleared before the provider is told, so a nested Remove finds nothing left to do.
    _timeScaleProvider = nullptr;
    provider->OnRemoved(this);
}

void TransportMovementControllerBase::OnProviderDestroyed(IPassageTimeScaleProvider* provider) {
    // The provider is going away, so the pointer is just dropped, without calling OnRemoved on it.
    if (provider == _timeScaleProvider) _timeScaleProvider = nullptr;
}

void TransportMovementControllerBase::OnTimeScaleFactorUpdate(float factor) {
    if (!std::isfinite(factor)) factor = 0.0f;
    // Remembered so that InitializeByInfo can apply it again when the limit changes. A factor that
    // is not finite counts as 0, which means normal speed.
    _lastFactor = std::clamp(factor, 0.0f, 1.0f);
    SetCurrentTimeScale(1.0f + (_maxAvailableTimeScale - 1.0f) * _lastFactor);
}

void TransportMovementControllerBase::OnDisable() {
    // Leaves the passage's time scaling only; the upgrade and transport subscriptions stay until
    // Deinitialize.
    Remove();
}

void TransportMovementControllerBase::OnDestroy() {
    Deinitialize();
}

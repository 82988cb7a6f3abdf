// Time-scale registration of the animation sets that follow the provider.
#include "transport/ITransportAnimations.h"

#include "transport/ActivePassageComponent.h"

#include <algorithm>
#include <cmath>

// Ties an animation set to the time-scale provider of the passage above it and converts the
// provider's factor into the set's own range. Register does nothing once a provider is held, so
// repeated calls register once, and without a passage it can be tried again later.
void TransportBaseTimeScaleAnimations::Register() {
    if (_timeScaleProvider != nullptr) return;
    auto* passage = ActivePassageComponent::FindAbove<ActivePassageComponent>(transform());
    _timeScaleProvider = passage ? passage->TimeScaleProvider() : nullptr;
    if (_timeScaleProvider != nullptr) _timeScaleProvider->OnRegistered(this);
}

// The field is cleared before the provider is told, so a nested Remove finds nothing left to do.
void TransportBaseTimeScaleAnimations::Remove() {
    if (_timeScaleProvider == nullptr) return;
    IPassageTimeScaleProvider* provider = _timeScaleProvider;
    _timeScaleProvider = nullptr;
    provider->OnRemoved(this);
}

void TransportBaseTimeScaleAnimations::OnProviderDestroyed(IPassageTimeScaleProvider* provider) {
    if (provider == _timeScaleProvider) _timeScaleProvider = nullptr;
}

// Maps 0..1 linearly onto the set's range: with limits 1 and 3, a factor of 0.25 gives 1.5. NaN is
// replaced first because std::clamp would let it through.
void TransportBaseTimeScaleAnimations::OnTimeScaleFactorUpdate(float factor) {
    if (!std::isfinite(factor)) factor = 0.0f;
    factor = std::clamp(factor, 0.0f, 1.0f);
    _currentTimeScale = _minTimeScale + (_maxTimeScale - _minTimeScale) * factor;
    OnTimeScaleChanged(_currentTimeScale);
}

// The crowd's hop clock and its figure scale.
#include "crowds/PassengerAnimationUpdater.h"

#include "crowds/Passenger.h"
#include "crowds/PassengerInternal.h"
#include "platform/transform.h"

#include <cmath>

// Advances one hop clock and applies its curve value to standing figures. Groups updated between
// two clock steps share the same scale, so they hop in unison.
void PassengerAnimationUpdater::Update(float deltaTime) {
    // A NaN added once would stay in the clock for good.
    if (!std::isfinite(deltaTime) || deltaTime <= 0.0f) return;
    _currentTime += deltaTime;
    const float length = _passengerAnimationSettings._duration;
    if (std::isfinite(length) && length > 0.0f && _currentTime >= length) {
        // Keeps the overshoot: with a length of 0.5, a clock of 0.6 wraps to 0.1.
        _currentTime = std::fmod(_currentTime, length);
    }
}

float PassengerAnimationUpdater::CurrentScale() const {
    return _passengerAnimationSettings._scaleYCurve.Evaluate(_currentTime);
}

void PassengerAnimationUpdater::UpdatePassenger(Passenger& passenger) const {
    if (passenger.IsSitting()) return;
    const float z = CurrentScale();
    for (PassengerInternal* figure : passenger.PassengerInternals()) {
        platform::Vector3 s = figure->transform().localScale();
        s.z = z;
        figure->transform().SetLocalScale(s);
    }
}

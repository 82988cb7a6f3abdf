// The standing figures' hop: one running clock per crowd (frame time, not the passage's scaled
// time, so a paused or sped-up passage hops at its usual pace) and the settings' scale curve
// applied to the z scale of every figure of a standing group.
#pragma once

#include "transport/KeyframeCurve.h"

#include <utility>

class Passenger;

struct PassengerAnimationSettings {
    // Length of one hop; the clock wraps there so it keeps its precision over long runs.
    float _duration = 0.5f;
    KeyframeCurve _scaleYCurve =
        KeyframeCurve({{0.0f, 1.0f}, {0.25f, 1.15f}, {0.5f, 1.0f}}, KeyframeCurve::WrapMode::Loop);
};

class PassengerAnimationUpdater {
public:
    PassengerAnimationUpdater() = default;
    explicit PassengerAnimationUpdater(PassengerAnimationSettings settings)
        : _passengerAnimationSettings(std::move(settings)) {}

    // Once per frame, before the groups are updated.
    void Update(float deltaTime);
    // Seated groups keep their scale; standing ones take the curve's value at the clock.
    void UpdatePassenger(Passenger& passenger) const;

    float CurrentTime() const { return _currentTime; }
    float CurrentScale() const;
    const PassengerAnimationSettings& Settings() const { return _passengerAnimationSettings; }

private:
    PassengerAnimationSettings _passengerAnimationSettings;
    float _currentTime = 0.0f;
};

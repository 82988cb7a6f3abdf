// The fifth passage's crane: one work cycle swings its arm from the train to the vehicle,
// reporting when it has taken the cargo and when it has set it down. Its pace is set by its
// point.
#pragma once

#include "platform/component.h"
#include "transport/TransportContracts.h"

namespace platform {
class Transform;
}

class Crane_5 : public platform::Component {
public:
    // Seconds of crane time from the start of a cycle to the take, and from there to the release.
    static constexpr float TAKE_TIME = 0.6f;
    static constexpr float RELEASE_TIME = 0.8f;
    // The arm swings this far (degrees) between take and release.
    static constexpr float SWING = 150.0f;

    // Replaces a cycle under way (its callbacks are dropped).
    void Work(TransportCallback onTaken, TransportCallback onReleased);
    void OnTimeScaleUpdated(float timeScale) { _speed = timeScale; }
    bool IsWorking() const { return _working; }
    float Speed() const { return _speed; }

    void Update() override;

    platform::Transform* _arm = nullptr;

private:
    void SetArm(float t);

    TransportCallback _onTaken;
    TransportCallback _onReleased;
    bool _working = false;
    bool _taken = false;
    float _elapsed = 0.0f;
    float _speed = 1.0f;
};

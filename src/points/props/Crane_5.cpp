// The crane's work cycle.
#include "points/props/Crane_5.h"

#include "platform/math.h"
#include "platform/time.h"
#include "platform/transform.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

// Runs a two-phase cycle on scaled time: Work stores both callbacks and restarts the clock, and
// Update swings the arm towards yaw 0, reports the take, swings it back to SWING and reports the
// release.
void Crane_5::Work(TransportCallback onTaken, TransportCallback onReleased) {
    _onTaken = std::move(onTaken);
    _onReleased = std::move(onReleased);
    _working = true;
    _taken = false;
    _elapsed = 0.0f;
}

void Crane_5::SetArm(float t) {
    if (_arm == nullptr) return;
    const float yaw = SWING * std::clamp(t, 0.0f, 1.0f);
    _arm->SetLocalRotation(glm::angleAxis(glm::radians(yaw), platform::Vector3(0.0f, 1.0f, 0.0f)));
}

void Crane_5::Update() {
    if (!_working) return;
    _elapsed += platform::Time::deltaTime() * _speed;
    if (!_taken) {
        SetArm(1.0f - _elapsed / TAKE_TIME);
        if (_elapsed < TAKE_TIME) return;
        _taken = true;
        // Time past the take counts towards the release: at 0.65 s, 0.05 s carries over.
        _elapsed -= TAKE_TIME;
        TransportCallback taken = std::move(_onTaken);
        _onTaken = nullptr;
        if (taken) taken();
        // The callback may have called Work; the new cycle then starts with the next Update.
        if (!_working || _taken == false) return;
    }
    SetArm(_elapsed / RELEASE_TIME);
    if (_elapsed < RELEASE_TIME) return;
    _working = false;
    SetArm(1.0f);
    TransportCallback released = std::move(_onReleased);
    _onReleased = nullptr;
    if (released) released();
}

// Walking and carrying of a point's workers.
#include "points/props/Worker.h"

#include "platform/object.h"
#include "platform/time.h"

#include <algorithm>

// Switches between a busy and a free look and walks in a straight line after a delay, both on the
// worker's own time scale. MoveToPoint stores the walk, and Update first uses up the delay, then
// interpolates and reports the arrival.
void Worker::TakeBox(platform::GameObject* resourceObject) {
    (void)resourceObject;
    _carrying = true;
    if (_busyObject != nullptr) _busyObject->SetActive(true);
    if (_freeObject != nullptr) _freeObject->SetActive(false);
}

void Worker::ReleaseBox() {
    _carrying = false;
    if (_busyObject != nullptr) _busyObject->SetActive(false);
    if (_freeObject != nullptr) _freeObject->SetActive(true);
}

void Worker::MoveToPoint(platform::Vector3 target, float delay, float duration,
                         TransportCallback onComplete) {
    _start = transform().position();
    _target = target;
    _delay = delay;
    _duration = duration;
    _elapsed = 0.0f;
    _onComplete = std::move(onComplete);
    _moving = true;
}

void Worker::Update() {
    if (!_moving) return;
    const float dt = platform::Time::deltaTime() * _currentTimeScale;
    if (_delay > 0.0f) {
        _delay -= dt;
        if (_delay > 0.0f) return;
        // Read again because the worker may have been moved while it waited.
        _start = transform().position();
    }
    _elapsed += dt;
    // A walk without a duration arrives on its first step.
    const float t = _duration > 0.0f ? std::min(_elapsed / _duration, 1.0f) : 1.0f;
    transform().SetPosition(_start + (_target - _start) * t);
    if (t < 1.0f) return;
    _moving = false;
    TransportCallback done = std::move(_onComplete);
    // Cleared before the call, so the callback can order the next walk.
    _onComplete = nullptr;
    if (done) done();
}

void Worker::OnReturnToPool() {
    _moving = false;
    _onComplete = nullptr;
    // The worker goes back empty-handed, so its next user doesn't find it carrying.
    ReleaseBox();
}

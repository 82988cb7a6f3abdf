// The mine car's rolls and load display.
#include "points/props/MineCar.h"

#include "platform/object.h"
#include "platform/time.h"
#include "platform/transform.h"

#include <algorithm>

// Moves the car between its resting place, captured here as the origin of both rolls, and that
// place plus the out offset, while Show keeps the visible load within the number of load objects.
// Out and In only set up a roll; Update carries it out.
void MineCar::Awake() {
    _inPosition = transform().localPosition();
    Show(0);
}

void MineCar::Show(int count) {
    const int places = static_cast<int>(_resources.size());
    _currentCount = std::clamp(count, 0, places);
    for (int i = 0; i < places; ++i)
        if (_resources[i] != nullptr) _resources[i]->SetActive(i < _currentCount);
}

void MineCar::Out(int count, TransportCallback onComplete) {
    Show(count);
    _onOutComplete = std::move(onComplete);
    _out = true;
    _rolling = true;
    _elapsed = 0.0f;
}

void MineCar::In() {
    _onOutComplete = nullptr;
    _out = false;
    _rolling = true;
    _elapsed = 0.0f;
}

void MineCar::OnItemRecieved() {
    Show(_currentCount - 1);
}

void MineCar::Update() {
    if (!_rolling) return;
    _elapsed += platform::Time::deltaTime() * _speed;
    const float t = std::min(_elapsed / ROLL_TIME, 1.0f);
    // Rolling in runs the share backwards: at t = 0.25 the car is still 0.75 of the offset out.
    const float share = _out ? t : 1.0f - t;
    transform().SetLocalPosition(_inPosition + _outOffset * share);
    if (t < 1.0f) return;
    _rolling = false;
    if (!_out) return;
    TransportCallback done = std::move(_onOutComplete);
    // Cleared before the call, so the callback can start another roll.
    _onOutComplete = nullptr;
    if (done) done();
}

// Unloading and moving a transfer train.
#include "points/props/ResourceTransferTrain.h"

#include "platform/object.h"
#include "platform/time.h"
#include "platform/transform.h"
#include "points/props/TrainCarriage.h"

#include <algorithm>

namespace {
// Eases in and out, as the train's authored movement curve did.
float Ease(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // The slope is zero at both ends, so the train starts and stops gently: t = 0.25 gives 0.0625
    // * 2.5, about 0.16 of the way.
    return t * t * (3.0f - 2.0f * t);
}
} // namespace

void ResourceTransferTrain::Refill() {
    for (TrainCarriage* c : _trainCarriages) c->Initialize();
    _currentCarriageIndex = 0;
    _activeCarriage = _trainCarriages.empty() ? nullptr : _trainCarriages.front();
}

void ResourceTransferTrain::OnEnable() {
    // Enabling again keeps a partly unloaded train as it was; only a train with no active carriage
    // is filled.
    if (_activeCarriage == nullptr) Refill();
}

void ResourceTransferTrain::Recieve(int count) {
    if (_activeCarriage == nullptr) return;
    // Items beyond what this carriage holds are not passed on to the next one.
    _activeCarriage->Recieve(count);
    if (_activeCarriage->RemainCount() > 0) return;
    ++_currentCarriageIndex;
    if (_currentCarriageIndex < static_cast<int>(_trainCarriages.size())) {
        // The next carriage still has to be brought up, so the train is not ready until a
        // MoveToPoint ends. This is set before the event, so a listener can start that move at
        // once and have it aim at the new carriage.
        _isReady = false;
        _activeCarriage = _trainCarriages[_currentCarriageIndex];
        OnCarriageEmptied.Raise(this);
    } else {
        OnEmptied.Raise(this);
    }
}

void ResourceTransferTrain::MoveToPoint(platform::Vector3 point, float duration,
                                        TransportCallback onComplete) {
    _start = transform().position();
    // With the train at x = 10 and the carriage at 4 the offset is 6, so a point at 20 sends the
    // train to 26 and the carriage to 20.
    const float offset = _activeCarriage != nullptr ? _start.x - _activeCarriage->Center().x : 0.0f;
    _target = point + platform::Vector3(offset, 0.0f, 0.0f);
    _duration = duration;
    _elapsed = 0.0f;
    _onArrived = std::move(onComplete);
    _moving = true;
}

void ResourceTransferTrain::Update() {
    if (!_moving) return;
    _elapsed += platform::Time::deltaTime();
    const float t = _duration > 0.0f ? _elapsed / _duration : 1.0f;
    transform().SetPosition(_start + (_target - _start) * Ease(t));
    if (t < 1.0f) return;
    // Lands exactly on the target, free of rounding in the interpolation.
    transform().SetPosition(_target);
    _moving = false;
    _isReady = true;
    TransportCallback done = std::move(_onArrived);
    _onArrived = nullptr;
    if (done) done();
}

void ResourceTransferTrain::OnReturnToPool() {
    _moving = false;
    _isReady = false;
    _onArrived = nullptr;
}

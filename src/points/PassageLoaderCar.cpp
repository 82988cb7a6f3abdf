// The loader car's straight drives, box display and pick-ups.
#include "points/PassageLoaderCar.h"

#include "platform/object.h"
#include "platform/time.h"

#include <algorithm>

// Drives the car in a straight line and keeps its load count and visible boxes in step.
// MoveToPoint only records the trip; Update then moves the car, lets TryCollect take pile items on
// the way and finally runs the completion. Collect scales the boxes by the total that
// InitializeTargetResources sets, so that call belongs before a collecting trip.
void PassageLoaderCar::SetLoadedCount(int count) {
    _loadedCount = std::max(0, count);
    ShowBoxes(_loadedCount);
}

void PassageLoaderCar::ShowBoxes(int shown) {
    const int boxes = static_cast<int>(_boxObjects.size());
    shown = std::clamp(shown, 0, boxes);
    for (int i = 0; i < boxes; ++i)
        if (_boxObjects[i] != nullptr) _boxObjects[i]->SetActive(i < shown);
}

void PassageLoaderCar::SetActiveBoxes(bool active) {
    for (platform::GameObject* box : _boxObjects)
        if (box != nullptr) box->SetActive(active);
}

void PassageLoaderCar::InitializeTargetResources(
    const std::vector<platform::GameObject*>& resources) {
    _resourcesToCollect = resources;
    _targetCount = static_cast<int>(resources.size());
}

void PassageLoaderCar::MoveToPoint(platform::Vector3 target, float duration, bool collect,
                                   TransportCallback onComplete) {
    _start = transform().position();
    _target = target;
    _duration = duration;
    _elapsed = 0.0f;
    _collect = collect;
    _onComplete = std::move(onComplete);
    _moving = true;
}

void PassageLoaderCar::Update() {
    if (!_moving) return;
    if (_elapsed < _duration) {
        const float t = _duration > 0.0f ? std::min(_elapsed / _duration, 1.0f) : 1.0f;
        transform().SetPosition(_start + (_target - _start) * t);
        _elapsed += platform::Time::deltaTime() * _currentTimeScale;
        if (_collect) TryCollect();
        return;
    }
    transform().SetPosition(_target);
    if (_collect) TryCollect();
    _moving = false;
    // The trip is closed before the callback runs, since the callback may call MoveToPoint and its
    // new state must survive.
    TransportCallback done = std::move(_onComplete);
    _onComplete = nullptr;
    if (done) done();
}

void PassageLoaderCar::TryCollect() {
    const float x = transform().position().x;
    for (std::size_t i = _resourcesToCollect.size(); i-- > 0;) {
        platform::GameObject* item = _resourcesToCollect[i];
        // An item is taken once its x is below the car's; a null entry also counts as collected.
        if (item == nullptr || item->transform().position().x < x) {
            if (item != nullptr) item->SetActive(false);
            _resourcesToCollect.erase(_resourcesToCollect.begin() + static_cast<long>(i));
            Collect();
        }
    }
}

void PassageLoaderCar::Collect() {
    ++_loadedCount;
    const int boxes = static_cast<int>(_boxObjects.size());
    int shown = _loadedCount;
    // With fewer boxes than items the display is proportional: 4 boxes for 10 items show 1 after
    // the third item and 4 after the tenth.
    if (boxes < _targetCount && _targetCount > 0) shown = boxes * _loadedCount / _targetCount;
    ShowBoxes(shown);
}

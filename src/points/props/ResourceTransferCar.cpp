// Placing items on a transfer car, its drives and its load display.
#include "points/props/ResourceTransferCar.h"

#include "platform/object.h"
#include "platform/time.h"
#include "transport/ActivePassageComponent.h"

#include <algorithm>
#include <cmath>

// Runs two independent timers in Update, one for the drive and one for placing items, both on time
// scaled by the passage's provider. Place and MoveToPoint only store the job and its callbacks;
// Update advances it and reports the end. Each placed item refreshes the load objects, and the car
// stays registered with its provider from enabling until it is disabled or destroyed.
int ResourceTransferCar::ShownCount() const {
    int shown = 0;
    for (platform::GameObject* p : _places)
        if (p != nullptr && p->activeSelf()) ++shown;
    return shown;
}

void ResourceTransferCar::UpdateDisplay() {
    const int places = static_cast<int>(_places.size());
    if (places == 0) return;
    // Capped at 1, so 12 items on 10 places show all 10 objects; 4 items show 4.
    _fillAmount = std::min(1.0f, static_cast<float>(_placedCount) / static_cast<float>(places));
    const int shown = static_cast<int>(std::floor(_fillAmount * static_cast<float>(places)));
    for (int i = 0; i < places; ++i)
        if (_places[i] != nullptr) _places[i]->SetActive(i < shown);
}

void ResourceTransferCar::Place(int count, float duration, TransportCallback onItemPlaced,
                                TransportCallback onComplete) {
    // Nothing to place completes at once, which also keeps the division below away from zero.
    if (count <= 0) {
        if (onComplete) onComplete();
        return;
    }
    ++_consumersCount;
    _toPlace = count;
    // Four items over 2 seconds give one item every 0.5 seconds.
    _placeStep = duration / static_cast<float>(count);
    _placeElapsed = 0.0f;
    _onItemPlaced = std::move(onItemPlaced);
    _onPlaced = std::move(onComplete);
}

void ResourceTransferCar::MoveToPoint(platform::Vector3 target, float duration,
                                      TransportCallback onComplete) {
    _start = transform().position();
    _target = target;
    _moveDuration = duration;
    _moveElapsed = 0.0f;
    _onArrived = std::move(onComplete);
    _moving = true;
}

void ResourceTransferCar::Update() {
    // Retries each frame until a passage with a provider is found above the car; until then the
    // last time scale stays in use.
    if (_provider == nullptr) Register();
    const float dt = platform::Time::deltaTime() * _timeScale;
    if (_moving) {
        _moveElapsed += dt;
        // A drive without a duration arrives on its first update instead of dividing by zero.
        const float t = _moveDuration > 0.0f ? std::min(_moveElapsed / _moveDuration, 1.0f) : 1.0f;
        transform().SetPosition(_start + (_target - _start) * t);
        if (t >= 1.0f) {
            _moving = false;
            _isStaying = true;
            _isReady = true;
            OnArrived();
            // The callback is moved out and the state settled first, so it can start the next
            // drive without having it wiped.
            TransportCallback done = std::move(_onArrived);
            _onArrived = nullptr;
            if (done) done();
        }
    }
    if (_toPlace > 0) {
        _placeElapsed += dt;
        // A long frame can place several items: with a step of 0.5, 1.2 seconds place two and
        // leave 0.2 for the next.
        while (_toPlace > 0 && _placeElapsed >= _placeStep) {
            _placeElapsed -= _placeStep;
            --_toPlace;
            ++_placedCount;
            UpdateDisplay();
            if (_onItemPlaced) _onItemPlaced();
        }
        if (_toPlace == 0) {
            --_consumersCount;
            _onItemPlaced = nullptr;
            TransportCallback done = std::move(_onPlaced);
            _onPlaced = nullptr;
            if (done) done();
        }
    }
}

void ResourceTransferCar::OnEnable() {
    UpdateDisplay();
    Register();
}

void ResourceTransferCar::OnDisable() {
    Remove();
}

void ResourceTransferCar::OnDestroy() {
    Remove();
}

void ResourceTransferCar::Register() {
    if (_provider != nullptr) return;
    auto* passage = ActivePassageComponent::FindAbove<ActivePassageComponent>(transform());
    if (passage == nullptr) return;
    _provider = passage->TimeScaleProvider();
    if (_provider != nullptr) _provider->OnRegistered(this);
}

void ResourceTransferCar::Remove() {
    if (_provider == nullptr) return;
    IPassageTimeScaleProvider* provider = _provider;
    // Cleared before the provider is told, so the Remove from OnDestroy does nothing after the one
    // from OnDisable.
    _provider = nullptr;
    provider->OnRemoved(this);
}

void ResourceTransferCar::OnProviderDestroyed(IPassageTimeScaleProvider* provider) {
    // The dying provider is only forgotten, not called; Update then looks for one again.
    if (provider == _provider) _provider = nullptr;
}

void ResourceTransferCar::OnTimeScaleFactorUpdate(float factor) {
    // The factor only speeds the car up, from 1 to at most 2: a factor of 0.5 gives 1.5.
    _timeScale = 1.0f + std::clamp(factor, 0.0f, 1.0f);
}

void ResourceTransferCar::OnReturnToPool() {
    _placedCount = 0;
    _consumersCount = 0;
    _toPlace = 0;
    _isReady = false;
    _isStaying = false;
    _moving = false;
    // Pending callbacks are dropped without being called, so a reused car can't report to its
    // former user.
    _onItemPlaced = nullptr;
    _onPlaced = nullptr;
    _onArrived = nullptr;
    UpdateDisplay();
}

void ResourceTransferCar::OnCreatedFromPool() {
    UpdateDisplay();
}

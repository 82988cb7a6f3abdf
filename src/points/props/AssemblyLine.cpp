// Belt shifts, wrapping items and the belt's pace.
#include "points/props/AssemblyLine.h"

#include "platform/object.h"
#include "platform/time.h"
#include "transport/ActivePassageComponent.h"

#include <algorithm>

namespace {
// Moves a row of child items to the left in shifts of one step and reuses those that pass the left
// end by placing them behind the last. Initialize runs short shifts until the row reaches the left
// border; Recieve runs shifts until enough items have wrapped. Update advances the current shift,
// and OnShiftEnded decides from _mode whether another follows. Both entry points call OnShiftEnded
// directly to get the first shift going.
constexpr float FILL_SHIFT_DURATION = 0.2f;
constexpr float FILL_STOP_DISTANCE = 0.1f;
constexpr float WRAP_MARGIN = 0.2f;
} // namespace

void AssemblyLine::CollectItems() {
    _items.clear();
    for (platform::Transform* child : transform().children())
        if (auto* item = child->gameObject().GetComponent<AssemblyLineItem>())
            _items.push_back(item);
    _startPositions.assign(_items.size(), platform::Vector3(0.0f));
}

// Wrapping breaks the left-to-right order of the list, and front and back are read as the leftmost
// and rightmost items, so it is sorted again when needed.
void AssemblyLine::SortItems() {
    std::sort(_items.begin(), _items.end(), [](AssemblyLineItem* a, AssemblyLineItem* b) {
        return a->transform().localPosition().x < b->transform().localPosition().x;
    });
}

void AssemblyLine::EnsureItems() {
    // Items are built below the belt after the belt itself, so they are looked for late.
    if (!_items.empty()) return;
    CollectItems();
    SortItems();
    // The row starts at the right border and extends away from the belt: with the default values
    // at x = 2.0, 2.5, 3.0 and so on.
    for (std::size_t i = 0; i < _items.size(); ++i) {
        _items[i]->transform().SetLocalPosition(
            _rightBorderLocalPosition +
            platform::Vector3(_stepOffset * static_cast<float>(i), 0.0f, 0.0f));
    }
}

void AssemblyLine::OnEnable() {
    EnsureItems();
    Register();
}

void AssemblyLine::OnDisable() {
    Remove();
}

void AssemblyLine::OnDestroy() {
    Remove();
    _onItemRecieved = nullptr;
    _onComplete = nullptr;
}

void AssemblyLine::Register() {
    // Makes repeated calls harmless; Update retries as long as no provider is found.
    if (_provider != nullptr) return;
    auto* passage = ActivePassageComponent::FindAbove<ActivePassageComponent>(transform());
    if (passage == nullptr) return;
    _provider = passage->TimeScaleProvider();
    if (_provider != nullptr) _provider->OnRegistered(this);
}

void AssemblyLine::Remove() {
    if (_provider == nullptr) return;
    IPassageTimeScaleProvider* provider = _provider;
    // Cleared before the provider is told, so a nested Remove returns at once.
    _provider = nullptr;
    provider->OnRemoved(this);
}

void AssemblyLine::OnProviderDestroyed(IPassageTimeScaleProvider* provider) {
    if (provider == _provider) _provider = nullptr;
}

void AssemblyLine::OnTimeScaleFactorUpdate(float factor) {
    // Belt speed runs from 1 to 2; a factor of 0.5 gives 1.5.
    _timeScale = 1.0f + std::clamp(factor, 0.0f, 1.0f);
}

void AssemblyLine::Initialize() {
    EnsureItems();
    Register();
    if (_items.empty()) return;
    _isBusy = true;
    _mode = Mode::Fill;
    OnShiftEnded();
}

void AssemblyLine::Recieve(int count, float duration, TransportCallback onItemRecieved,
                           TransportCallback onComplete) {
    EnsureItems();
    _countToRecieve = count;
    _onItemRecieved = std::move(onItemRecieved);
    _onComplete = std::move(onComplete);
    _recieveDuration = duration > 0.0f ? duration : 0.01f;
    _isBusy = true;
    _mode = Mode::Recieve;
    // An empty row must not reach BeginShift, which reads the last item. With the count at 0,
    // OnShiftEnded completes before this method returns.
    if (_items.empty() || _countToRecieve <= 0) {
        // A belt without items has nothing to slide: every item counts at once.
        for (; _countToRecieve > 0; --_countToRecieve)
            if (_onItemRecieved) _onItemRecieved();
        _countToRecieve = 0;
    }
    OnShiftEnded();
}

void AssemblyLine::BeginShift(float duration) {
    SortItems();
    _lastItem = _items.back();
    for (std::size_t i = 0; i < _items.size(); ++i)
        _startPositions[i] = _items[i]->transform().localPosition();
    for (std::size_t i = 0; i < _items.size(); ++i) _items[i]->StartPosition = _startPositions[i];
    _shiftDuration = duration;
    _t = 0.0f;
}

bool AssemblyLine::AdvanceShift(float dt) {
    // Time beyond the end of the shift is dropped, so a shift moves the row by exactly one step.
    _t = std::min(_t + dt, _shiftDuration);
    const float offset = _stepOffset * (_shiftDuration > 0.0f ? _t / _shiftDuration : 1.0f);
    const platform::Vector3 right(1.0f, 0.0f, 0.0f);
    for (AssemblyLineItem* item : _items) {
        // Positions are computed from the start of the shift rather than added up per frame, so
        // rounding does not build up within it.
        platform::Vector3 p = item->StartPosition - right * offset;
        // With the defaults, an item starting at -2.0 wraps once it is past -2.2, while its
        // neighbour from -1.5 stops at -2.0. That gives one delivery per shift.
        if (p.x < _leftBorderLocalPosition.x - WRAP_MARGIN && item != _lastItem) {
            p = _lastItem->StartPosition + right * (_stepOffset - offset);
            // The new start lies one step behind the last item, so later frames of this shift
            // continue from there. With the last at 1.5 it becomes 2.0, and an offset of 0.25
            // shows the item at 1.75.
            item->StartPosition = _lastItem->StartPosition + right * _stepOffset;
            _lastItem = item;
            if (_mode == Mode::Recieve && _countToRecieve > 0) {
                --_countToRecieve;
                // Runs inside the loop over _items, so the callback must not change that list.
                if (_onItemRecieved) _onItemRecieved();
            }
        }
        item->transform().SetLocalPosition(p);
    }
    return _t >= _shiftDuration;
}

void AssemblyLine::OnShiftEnded() {
    switch (_mode) {
    case Mode::Idle:
        return;
    case Mode::Fill: {
        SortItems();
        const float first = _items.front()->transform().localPosition().x;
        // With the defaults the first item goes from 2.0 to -2.0 in eight shifts; at -1.5 the gap
        // is still 0.5, at -2.0 it is 0.
        if (first - _leftBorderLocalPosition.x >= FILL_STOP_DISTANCE) {
            BeginShift(FILL_SHIFT_DURATION);
            return;
        }
        _mode = Mode::Idle;
        _isBusy = false;
        return;
    }
    case Mode::Recieve:
        // Checked only between shifts, so the belt comes to rest on a full step even though the
        // last item was counted midway.
        if (_countToRecieve > 0) {
            BeginShift(_recieveDuration);
            return;
        }
        _mode = Mode::Idle;
        _isBusy = false;
        _onItemRecieved = nullptr;
        // The callback is moved out and the state reset before it is called, so it can start
        // another Recieve without its new callbacks being cleared.
        TransportCallback done = std::move(_onComplete);
        _onComplete = nullptr;
        if (done) done();
        return;
    }
}

void AssemblyLine::Update() {
    if (_provider == nullptr) Register();
    if (_mode == Mode::Idle || _items.empty()) return;
    if (AdvanceShift(platform::Time::deltaTime() * _timeScale)) OnShiftEnded();
}

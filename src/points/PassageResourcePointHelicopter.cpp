// The helicopter stock pile and the stepped unloading at the pad.
#include "points/PassageResourcePointHelicopter.h"

#include "platform/object.h"

#include <algorithm>
#include <cmath>

// Keeps a visible stock that regrows between loadings and shrinks during one, and paces the
// unloading at the pad. StartExchange stops the regrowth and records the stock, then Step spreads
// the items evenly over DURATION, lowers the pile with each and lets regrowth resume at the end.
// The releasing side has no pile; its Step paces items and derives the animation speed from the
// time scale.
void PassageResourceRecievePointHelicopter::Start() {
    Show(0);
}

// Sets count and visibility together so they can't drift apart; with 32 places, 40 becomes 32 and
// -1 becomes 0.
void PassageResourceRecievePointHelicopter::Show(int count) {
    const int places = static_cast<int>(_resources.size());
    _currentCount = std::clamp(count, 0, places);
    for (int i = 0; i < places; ++i)
        if (_resources[i] != nullptr) _resources[i]->SetActive(i < _currentCount);
}

void PassageResourceRecievePointHelicopter::StartExchange() {
    _isSpawnAvailable = false;
    _startRecieveCount = _currentCount;
    _recievedItemsCount = 0;
    _stepElapsed = 0.0f;
}

void PassageResourceRecievePointHelicopter::Step(float scaledDelta, float) {
    const int cap = std::min(_maxCount, static_cast<int>(_resources.size()));
    if (_isSpawnAvailable && _currentCount < cap) {
        _currentSpawnDelay += scaledDelta;
        if (_currentSpawnDelay >= _spawnDelay) {
            _currentSpawnDelay = 0.0f;
            Show(_currentCount + 1);
        }
    }
    if (!_exchange.Active()) return;
    const int n = _exchange.Count();
    const float step = DURATION / static_cast<float>(n);
    _stepElapsed += scaledDelta;
    while (_exchange.Active() && _exchange.Remaining() > 0 && _stepElapsed >= step) {
        _stepElapsed -= step;
        const int i = _recievedItemsCount++;
        // A stock smaller than the load is stretched over all items: 4 boxes for 8 items show 4,
        // 3, 3, 2 and so on down to 0. Otherwise each item takes one box.
        if (_startRecieveCount < n) {
            Show(static_cast<int>(std::floor(static_cast<float>(_startRecieveCount) *
                                             (1.0f - static_cast<float>(i) / n))));
        } else {
            Show(_currentCount - 1);
        }
        _exchange.HandOne();
    }
    if (_exchange.Active() && _exchange.Remaining() == 0) {
        if (_startRecieveCount < n) Show(0);
        // Set before Complete(), so a StartExchange triggered by the completion can still switch
        // regrowth off.
        _isSpawnAvailable = true;
        _exchange.Complete();
    }
}

void PassageResourceReleasePointHelicopter::StartExchange() {
    _stepElapsed = 0.0f;
    _animatorSpeed = 1.0f;
}

void PassageResourceReleasePointHelicopter::Step(float scaledDelta, float) {
    if (!_exchange.Active()) return;
    // A time scale of 0 gives 1/3, 1.5 gives 2/3, and 3 or more gives 1.
    _animatorSpeed =
        std::clamp(1.0f / 3.0f + (2.0f / 3.0f) * (_currentTimeScale / MAX_TIME_SCALE), 0.0f, 1.0f);
    const float step = DURATION / static_cast<float>(_exchange.Count());
    _stepElapsed += scaledDelta;
    while (_exchange.Remaining() > 0 && _stepElapsed > step) {
        _stepElapsed -= step;
        _exchange.HandOne();
    }
    if (_exchange.Remaining() == 0) {
        _animatorSpeed = 1.0f;
        _exchange.Complete();
    }
}

// Loader-car shares at the fifth passage's hangar.
#include "points/PassageResourceRecievePointHangar_5.h"

#include "platform/object.h"
#include "platform/transform.h"
#include "points/PassageLoaderCar.h"

#include <algorithm>
#include <cmath>

// Splits one exchange's load over several loader cars and ends the exchange shortly after the last
// share is delivered. StartExchange picks how many cars go and resets the counters; Step then
// launches them in turn, hands over a share as each arrives and sends it home. Entries of _legs
// match those of _loaderCarInfos by index. The exchange can complete while cars are still driving
// back, and PropsBusy stays true until they are home.
int PassageResourceRecievePointHangar_5::LoadersFor(int count, int cars) {
    // Integer division adds one car per full ten items: 25 items use 3 of 4 cars, but 2 if there
    // are just 2. The inner max keeps the upper bound from dropping below 1, as std::clamp
    // requires.
    return std::clamp(count / 10 + 1, 1, std::max(cars, 1));
}

void PassageResourceRecievePointHangar_5::OnTimeScaleFactorUpdate(float factor) {
    PassageResourceRecievePointBase::OnTimeScaleFactorUpdate(factor);
    for (LoaderCarInfo& info : _loaderCarInfos)
        if (info._loaderCar != nullptr) info._loaderCar->_currentTimeScale = _currentTimeScale;
}

void PassageResourceRecievePointHangar_5::Pause() {
    PassageResourceRecievePointBase::Pause();
    for (LoaderCarInfo& info : _loaderCarInfos)
        if (info._loaderCar != nullptr) info._loaderCar->_currentTimeScale = _currentTimeScale;
}

bool PassageResourceRecievePointHangar_5::PropsBusy() const {
    for (Leg leg : _legs)
        if (leg != Leg::Idle) return true;
    return false;
}

void PassageResourceRecievePointHangar_5::SetMirrored(PassageLoaderCar& car, bool mirrored) {
    platform::Vector3 s = car.transform().localScale();
    // Going through abs makes repeated calls with the same flag harmless and keeps the size of the
    // scale.
    s.x = mirrored ? -std::abs(s.x) : std::abs(s.x);
    car.transform().SetLocalScale(s);
}

void PassageResourceRecievePointHangar_5::StartExchange() {
    int usable = 0;
    for (const LoaderCarInfo& info : _loaderCarInfos)
        if (info._loaderCar != nullptr && info._endTransformPoint != nullptr &&
            info._startTransformPoint != nullptr)
            ++usable;
    // One incomplete entry is enough to do without the cars, so Step can use a launched car's
    // pointers unchecked.
    if (usable != static_cast<int>(_loaderCarInfos.size()) || usable == 0) {
        CompleteWithoutProps("complete loader car");
        return;
    }
    _legs.assign(_loaderCarInfos.size(), Leg::Idle);
    _loaders = LoadersFor(_exchange.Count(), usable);
    _launched = 0;
    _arrived = 0;
    _done = false;
    _launchTimer = 0.0f;
    _finalTimer = -1.0f;
}

void PassageResourceRecievePointHangar_5::Step(float, float delta) {
    if (_exchange.Active() && _launched < _loaders) {
        _launchTimer -= delta;
        // Adding the interval rather than resetting the timer keeps overshoot: from 0, a step of
        // 0.5 s launches three cars and leaves 0.1 s.
        while (_launched < _loaders && _launchTimer <= 0.0f) {
            LoaderCarInfo& info = _loaderCarInfos[_launched];
            info._loaderCar->SetActiveBoxes(true);
            info._loaderCar->_currentTimeScale = _currentTimeScale;
            info._loaderCar->MoveToPoint(info._endTransformPoint->position(), DURATION, false,
                                         nullptr);
            _legs[_launched] = Leg::Out;
            ++_launched;
            _launchTimer += LAUNCH_INTERVAL;
        }
    }
    for (std::size_t i = 0; i < _legs.size(); ++i) {
        PassageLoaderCar* car = _loaderCarInfos[i]._loaderCar;
        if (_legs[i] == Leg::Idle || car->IsMoving()) continue;
        if (_legs[i] == Leg::Back) {
            SetMirrored(*car, false);
            _legs[i] = Leg::Idle;
            continue;
        }
        ++_arrived;
        // The last arrival hands over what the division left: 25 items on 3 cars go as 8, 8 and 9.
        if (_arrived >= _loaders) {
            _exchange.HandTo(_exchange.Count());
            _done = true;
        } else {
            _exchange.HandTo(_exchange.Handed() + _exchange.Count() / _loaders);
        }
        car->SetActiveBoxes(false);
        SetMirrored(*car, true);
        car->MoveToPoint(_loaderCarInfos[i]._startTransformPoint->position(), DURATION, false,
                         nullptr);
        _legs[i] = Leg::Back;
    }
    if (!_exchange.Active() || !_done || _launched < _loaders) return;
    // A negative timer means the wait has not begun.
    if (_finalTimer < 0.0f) _finalTimer = FINAL_WAIT;
    _finalTimer -= delta;
    if (_finalTimer <= 0.0f) {
        _finalTimer = -1.0f;
        _done = false;
        _exchange.Complete();
    }
}

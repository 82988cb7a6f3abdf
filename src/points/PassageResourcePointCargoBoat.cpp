// Box-carrying workers at the cargo boat's loading pier and the loader car at its far pier.
#include "points/PassageResourcePointCargoBoat.h"

#include "platform/object.h"
#include "platform/transform.h"
#include "points/PassageLoaderCar.h"
#include "points/PointRandom.h"

#include <algorithm>

// Stages goods at both ends of the trip, with the moving props deciding when items count as handed
// over. On the loading side, StartExchange spawns one worker per item and Step hands an item over
// as each worker reaches the target area, then sends that worker back. On the unloading side, a
// loader car drives out while the pile grows in timed steps, then takes the pile back, moving
// through Idle, Out and Back. That exchange completes as the car turns round, yet PropsBusy()
// holds until it is back. Both sides pass the point's time scale on to their props.
void PassageResourceRecievePointCargoBoat::OnDestroy() {
    _crew.Forget();
    PassageResourceRecievePointBase::OnDestroy();
}

// The base runs first, because the crew is given _currentTimeScale as it stands after that call
// rather than the raw factor.
void PassageResourceRecievePointCargoBoat::OnTimeScaleFactorUpdate(float factor) {
    PassageResourceRecievePointBase::OnTimeScaleFactorUpdate(factor);
    _crew.SetTimeScale(_currentTimeScale);
}

void PassageResourceRecievePointCargoBoat::Pause() {
    PassageResourceRecievePointBase::Pause();
    _crew.SetTimeScale(_currentTimeScale);
}

void PassageResourceRecievePointCargoBoat::StartExchange() {
    if (_workerPrefab == nullptr) {
        CompleteWithoutProps("worker template");
        return;
    }
    const int n = _exchange.Count();
    for (int i = 0; i < n; ++i) {
        Worker* worker = _crew.Spawn(*_workerPrefab, transform(),
                                     PointRandom::In(_workersSpawnArea), 0, _currentTimeScale);
        if (worker == nullptr) {
            CompleteWithoutProps("worker pool");
            return;
        }
        worker->TakeBox(nullptr);
        // The casts matter, since integer division would give 0 for every worker. With four items
        // the second argument runs 0, 0.25, 0.5, 0.75, so it differs per worker and stays below 1
        // whatever the count.
        worker->MoveToPoint(PointRandom::In(_workerTargetArea),
                            static_cast<float>(i) / static_cast<float>(n), WALK_TO_TARGET, nullptr);
    }
}

void PassageResourceRecievePointCargoBoat::Step(float, float) {
    _crew.ForEachArrived([this](std::size_t index, WorkerCrew::Trip& trip) {
        // Leg 0 is the walk out with the box. The leg is switched before the next move, so the
        // same worker's second arrival falls through to Finish instead of handing over another
        // item.
        if (trip.leg == 0) {
            trip.leg = 1;
            trip.worker->ReleaseBox();
            trip.worker->MoveToPoint(PointRandom::In(_workersSpawnArea), 0.0f, WALK_BACK, nullptr);
            _exchange.HandOne();
            if (_exchange.Active() && _exchange.Remaining() == 0) _exchange.Complete();
            return;
        }
        _crew.Finish(index);
    });
}

void PassageResourceReleasePointCargoBoat::Start() {
    for (platform::GameObject* r : _resources)
        if (r != nullptr) r->SetActive(false);
}

// Counts the boxes that are really active. _currentCount may be higher, as it also counts up for
// null entries in _resources.
int PassageResourceReleasePointCargoBoat::ShownPileCount() const {
    int shown = 0;
    for (platform::GameObject* r : _resources)
        if (r != nullptr && r->activeSelf()) ++shown;
    return shown;
}

void PassageResourceReleasePointCargoBoat::OnTimeScaleFactorUpdate(float factor) {
    PassageResourceReleasePointBase::OnTimeScaleFactorUpdate(factor);
    if (_loaderCar != nullptr) _loaderCar->_currentTimeScale = _currentTimeScale;
}

void PassageResourceReleasePointCargoBoat::Pause() {
    PassageResourceReleasePointBase::Pause();
    if (_loaderCar != nullptr) _loaderCar->_currentTimeScale = _currentTimeScale;
}

// Works from the absolute value, so repeated calls don't flip the car back: 1.2 becomes -1.2 and
// stays -1.2. It dereferences _loaderCar unchecked and relies on StartExchange having turned back
// a null one.
void PassageResourceReleasePointCargoBoat::SetMirrored(bool mirrored) {
    platform::Transform& t = _loaderCar->transform();
    platform::Vector3 s = t.localScale();
    s.x = mirrored ? -std::abs(s.x) : std::abs(s.x);
    t.SetLocalScale(s);
}

void PassageResourceReleasePointCargoBoat::StartExchange() {
    if (_loaderCar == nullptr || _targetPoint == nullptr || _startPoint == nullptr) {
        CompleteWithoutProps("loader car");
        return;
    }
    _loaderCar->transform().SetPosition(_startPoint->position());
    SetMirrored(false);
    _loaderCar->SetLoadedCount(0);
    _loaderCar->_currentTimeScale = _currentTimeScale;
    _loaderCar->MoveToPoint(_targetPoint->position(), DURATION, false, nullptr);
    // Time left over from the previous exchange would otherwise bring the first box out early.
    _stepElapsed = 0.0f;
    _steps = 0;
    _phase = Phase::Out;
}

void PassageResourceReleasePointCargoBoat::Step(float scaledDelta, float) {
    switch (_phase) {
    case Phase::Idle:
        return;
    case Phase::Out: {
        const int n = _exchange.Count();
        // Six items give a step of 0.25 s. The max keeps a count of zero from dividing by zero.
        const float step = DURATION / static_cast<float>(std::max(n, 1));
        _stepElapsed += scaledDelta;
        // A loop, so a long frame catches up: 0.6 s at a step of 0.25 s hands over two items and
        // carries 0.1 s on.
        while (_steps < n && _stepElapsed >= step) {
            _stepElapsed -= step;
            ++_steps;
            // The pile shows one more box per item while it has places left.
            for (platform::GameObject* r : _resources) {
                if (r != nullptr && !r->activeSelf()) {
                    r->SetActive(true);
                    break;
                }
            }
            _currentCount = std::min(_currentCount + 1, static_cast<int>(_resources.size()));
            _exchange.HandOne();
        }
        // Both the last item and the car's arrival are needed before the turn, whichever comes
        // later.
        if (_steps < n || _loaderCar->IsMoving()) return;
        SetMirrored(true);
        std::vector<platform::GameObject*>& shown = _collectList;
        shown.clear();
        for (platform::GameObject* r : _resources)
            if (r != nullptr && r->activeSelf()) shown.push_back(r);
        _loaderCar->InitializeTargetResources(shown);
        _loaderCar->MoveToPoint(_startPoint->position(), DURATION, true, nullptr);
        // Set before Complete(), so whatever the completion calls already finds the point in Back
        // and PropsBusy() true.
        _phase = Phase::Back;
        // The vehicle leaves as the car sets off back with the pile.
        _exchange.Complete();
        return;
    }
    case Phase::Back:
        if (_loaderCar->IsMoving()) return;
        for (platform::GameObject* r : _resources)
            if (r != nullptr) r->SetActive(false);
        _currentCount = 0;
        SetMirrored(false);
        _loaderCar->SetLoadedCount(0);
        _phase = Phase::Idle;
        return;
    }
}

// Trains and the crane at the fifth passage's loading pier.
#include "points/PassageResourceRecievePointPier_5.h"

#include "core/PoolManager.h"
#include "platform/handle.h"
#include "platform/object.h"
#include "platform/transform.h"
#include "points/props/Crane_5.h"
#include "points/props/ResourceTransferTrain.h"
#include "points/props/TrainCarriage.h"

#include <algorithm>

// Keeps a supply of trains moving past a crane and serves each exchange with one crane swing. Step
// drives it all: it calls the first train, makes an arrived train active, returns departed ones to
// the pool and starts the crane once the active train is ready. The crane then calls back twice:
// OnTaken draws the load from the train and OnReleased completes the exchange. A train passes from
// _arrivingTrain to _activeTrain to _leavingTrains, and stays in _createdTrains until it is
// pooled.
void PassageResourceRecievePointPier_5::Start() {
    _createdTrains.reserve(4);
    _leavingTrains.reserve(4);
}

void PassageResourceRecievePointPier_5::OnDestroy() {
    _createdTrains.clear();
    PassageResourceRecievePointBase::OnDestroy();
}

void PassageResourceRecievePointPier_5::OnTimeScaleFactorUpdate(float factor) {
    PassageResourceRecievePointBase::OnTimeScaleFactorUpdate(factor);
    // Maps the factor to a crane speed from 1 to 3; 0.5 gives 2.
    if (_crane != nullptr) _crane->OnTimeScaleUpdated(1.0f + 2.0f * std::clamp(factor, 0.0f, 1.0f));
}

void PassageResourceRecievePointPier_5::Pause() {
    PassageResourceRecievePointBase::Pause();
    if (_crane != nullptr) _crane->OnTimeScaleUpdated(0.0f);
}

// Train movement does not count as busy, just the time between the crane's start and its release.
bool PassageResourceRecievePointPier_5::PropsBusy() const {
    return _working;
}

void PassageResourceRecievePointPier_5::CallTrain() {
    PoolManager* pools = PoolManager::Instance();
    if (pools == nullptr || _trainPrefab == nullptr || _startTrainTransform == nullptr ||
        _middleTrainTransform == nullptr)
        return;
    auto* train = pools->GetObject<ResourceTransferTrain>(*_trainPrefab);
    if (train == nullptr) return;
    train->transform().SetParent(&transform(), true);
    train->gameObject().SetActive(true);
    // A pooled train may come back with the carriages it emptied on an earlier run, so it is
    // refilled before use.
    train->Refill();
    train->transform().SetPosition(_startTrainTransform->position());
    _createdTrains.push_back(train);
    _arrivingTrain = train;
    train->MoveToPoint(_middleTrainTransform->position(), _appearDuration, nullptr);
}

void PassageResourceRecievePointPier_5::OnCarriageEmptied(ResourceTransferTrain* train) {
    if (_middleTrainTransform != nullptr)
        train->MoveToPoint(_middleTrainTransform->position(), _carriageShiftDuration, nullptr);
}

void PassageResourceRecievePointPier_5::OnEmptied(ResourceTransferTrain* train) {
    // Clearing the active train holds the crane back until the next one has arrived, since Step
    // needs an active train to start work.
    if (_activeTrain == train) _activeTrain = nullptr;
    // Without an end point the train is sent to where it already stands, so it still passes
    // through the leaving list and back to the pool.
    train->MoveToPoint(_endTrainTransform != nullptr ? _endTrainTransform->position()
                                                     : train->transform().position(),
                       _disappearDuration, nullptr);
    _leavingTrains.push_back(train);
    CallTrain();
}

void PassageResourceRecievePointPier_5::Step(float, float delta) {
    // Once the timer has run out this block is not entered again; later trains are called by
    // OnEmptied.
    if (_firstTrainTimer > 0.0f) {
        _firstTrainTimer -= delta;
        if (_firstTrainTimer <= 0.0f) CallTrain();
    }
    if (_arrivingTrain != nullptr && !_arrivingTrain->IsMoving()) {
        _activeTrain = _arrivingTrain;
        _arrivingTrain = nullptr;
    }
    // Walking backwards keeps the indices still to be visited valid after an erase. The train is
    // dropped from both lists before the pool gets it, so neither list holds a pooled train.
    for (std::size_t i = _leavingTrains.size(); i-- > 0;) {
        ResourceTransferTrain* train = _leavingTrains[i];
        if (train->IsMoving()) continue;
        _leavingTrains.erase(_leavingTrains.begin() + static_cast<long>(i));
        _createdTrains.erase(std::remove(_createdTrains.begin(), _createdTrains.end(), train),
                             _createdTrains.end());
        if (PoolManager* pools = PoolManager::Instance()) pools->ReturnToPool(train);
    }
    // Trains above are moved along even with no exchange running; what follows needs an active
    // one.
    if (!_exchange.Active() || _working) return;
    if (_crane == nullptr || _trainPrefab == nullptr) {
        CompleteWithoutProps("crane or train template");
        return;
    }
    if (_activeTrain == nullptr || !_activeTrain->IsReady()) return;
    // Set before the crane starts, so that later steps do not start it again during the same
    // exchange.
    _working = true;
    // The crane may call back later, so the callbacks hold a handle and do nothing if it yields
    // null.
    platform::Ref<PassageResourceRecievePointPier_5> self(this);
    _crane->Work(
        [self] {
            if (auto* p = self.Get()) p->OnTaken();
        },
        [self] {
            if (auto* p = self.Get()) p->OnReleased();
        });
}

void PassageResourceRecievePointPier_5::OnTaken() {
    ResourceTransferTrain* train = _activeTrain;
    if (train == nullptr) return;
    // The train's own events would cost a listener list per train; what they say is read
    // back here instead.
    const TrainCarriage* before = train->ActiveCarriage();
    // The whole load is taken in one call. The active carriage has to be read before it, because
    // the comparison below detects a carriage change.
    train->Recieve(_exchange.Count());
    if (train->IsEmptied()) {
        OnEmptied(train);
    } else if (train->ActiveCarriage() != before) {
        OnCarriageEmptied(train);
    }
}

void PassageResourceRecievePointPier_5::OnReleased() {
    // Cleared before completing, so the point no longer reports busy when Complete runs.
    _working = false;
    _exchange.Complete();
}

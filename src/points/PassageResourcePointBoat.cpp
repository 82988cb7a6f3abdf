// Belt shares at the boat's loading pier and the transfer cars at its unloading pier.
#include "points/PassageResourcePointBoat.h"

#include "core/PoolManager.h"
#include "passages/PassageComponent.h"
#include "passages/PassageLightHouseDataController.h"
#include "platform/handle.h"
#include "platform/log.h"
#include "platform/object.h"
#include "points/props/AssemblyLine.h"
#include "points/props/ResourceTransferCar.h"
#include "transport/ActivePassageComponent.h"

#include <algorithm>

// Serves the boat at both piers. The receiving point splits a load over the belts that the
// lighthouse stage has switched on and completes when the last belt with a share is done. The
// releasing point fetches a transfer car from the pool whenever none is available, has a ready car
// place the load, and can send it to the exit once it holds enough. Both do their work in Step,
// and the prop callbacks reach the point through a Ref that is checked for null.
void PassageResourceRecievePointBoat::Start() {
    if (_passageLightHouseDataController == nullptr) {
        ActivePassageComponent* passage = Passage();
        if (passage != nullptr && passage->GetPassageComponent() != nullptr)
            _passageLightHouseDataController =
                passage->GetPassageComponent()->LighthouseDataController();
    }
    if (_passageLightHouseDataController != nullptr && !_subscribed) {
        _subscribed = true;
        _passageLightHouseDataController->OnUpgraded.Add(
            this, &PassageResourceRecievePointBoat::OnLighthouseUpgraded);
    }
    UpdateLines();
}

void PassageResourceRecievePointBoat::OnDestroy() {
    if (_subscribed && _passageLightHouseDataController != nullptr) {
        _passageLightHouseDataController->OnUpgraded.Remove(
            this, &PassageResourceRecievePointBoat::OnLighthouseUpgraded);
    }
    _subscribed = false;
    PassageResourceRecievePointBase::OnDestroy();
}

void PassageResourceRecievePointBoat::OnLighthouseUpgraded(PassageLightHouseDataController*) {
    UpdateLines();
}

int PassageResourceRecievePointBoat::LighthouseStage() const {
    return _passageLightHouseDataController ? _passageLightHouseDataController->ElolveLevel() : 0;
}

void PassageResourceRecievePointBoat::UpdateLines() {
    const int lines = static_cast<int>(_assemblyLines.size());
    // The first belt runs from the start; an unbought lighthouse (stage 0) adds none.
    const int stage = LighthouseStage();
    // With 3 belts, stages 0 and 1 run one, stage 2 runs two and stage 5 runs three. Zero belts
    // are handled apart because clamp needs its lower bound not to exceed the upper.
    const int active = lines == 0 ? 0 : std::clamp(stage, 1, lines);
    for (int i = 0; i < lines; ++i) {
        AssemblyLine* line = _assemblyLines[i];
        if (line == nullptr) continue;
        const bool shown = i < active;
        // _activeLinesCount still holds the previous count here, so Initialize runs just for belts
        // that are being switched on and not for those already running.
        const bool wasShown = i < _activeLinesCount && line->gameObject().activeSelf();
        line->gameObject().SetActive(shown);
        if (shown && !wasShown) line->Initialize();
    }
    _activeLinesCount = active;
}

bool PassageResourceRecievePointBoat::PropsBusy() const {
    for (int i = 0; i < _activeLinesCount; ++i)
        if (_assemblyLines[i] != nullptr && _assemblyLines[i]->IsBusy()) return true;
    // Belts finish at different times; the point stays busy until each belt with a share has
    // reported.
    return _linesDone < _linesInExchange;
}

void PassageResourceRecievePointBoat::StartExchange() {
    // The belts start next frame, by which time the vehicle has settled at the pier; a frame
    // deadline rather than a delayed call, so nothing runs after the scene is gone.
    _startPending = true;
}

void PassageResourceRecievePointBoat::Step(float, float) {
    // The flag lets the shares be dealt once per exchange, although Step runs every frame.
    if (!_startPending || !_exchange.Active()) return;
    _startPending = false;
    int lines = 0;
    for (int i = 0; i < _activeLinesCount; ++i) lines += _assemblyLines[i] != nullptr ? 1 : 0;
    if (lines == 0) {
        CompleteWithoutProps("conveyor belt");
        return;
    }
    const int n = _exchange.Count();
    const int k = n / lines;
    const int remainder = n % lines;
    // The spacing follows the largest share: 10 items on 3 belts give shares of 4, 3 and 3 and a
    // shift of DURATION / 4. Enqueue lets no empty load through, so the divisor is at least 1.
    const float shift = DURATION / static_cast<float>(k + (remainder > 0 ? 1 : 0));
    _linesInExchange = 0;
    _linesDone = 0;
    // The working belts are counted before any is started; otherwise a belt that finished inside
    // Recieve could complete the exchange while others had yet to begin.
    for (int i = 0, used = 0; i < _activeLinesCount; ++i) {
        if (_assemblyLines[i] == nullptr) continue;
        const int share = k + (used < remainder ? 1 : 0);
        ++used;
        if (share > 0) ++_linesInExchange;
    }
    for (int i = 0, used = 0; i < _activeLinesCount; ++i) {
        AssemblyLine* line = _assemblyLines[i];
        if (line == nullptr) continue;
        // Must match the share in the counting loop. `used` counts present belts rather than
        // indices, so a null entry does not swallow part of the remainder.
        const int share = k + (used < remainder ? 1 : 0);
        ++used;
        if (share == 0) continue;
        platform::Ref<PassageResourceRecievePointBoat> self(this);
        line->Recieve(
            share, shift,
            [self] {
                if (auto* p = self.Get()) p->OnLineItem();
            },
            [self] {
                if (auto* p = self.Get()) p->OnLineDone();
            });
    }
}

void PassageResourceRecievePointBoat::OnLineItem() {
    _exchange.HandOne();
}

void PassageResourceRecievePointBoat::OnLineDone() {
    // With three belts at work, the first two reports only raise the count and the third completes
    // the exchange.
    if (++_linesDone < _linesInExchange) return;
    _linesInExchange = 0;
    _linesDone = 0;
    _exchange.Complete();
}

void PassageResourceReleasePointBoat::Awake() {
    _availableTransfers.reserve(4);
    _leavingTransfers.reserve(4);
}

void PassageResourceReleasePointBoat::Step(float, float) {
    PoolManager* pools = PoolManager::Instance();
    // Cars that reached the exit go back to their pool.
    for (std::size_t i = _leavingTransfers.size(); i-- > 0;) {
        // Walking from the back means an erase does not shift cars still to be looked at.
        ResourceTransferCar* car = _leavingTransfers[i];
        if (car->IsMoving()) continue;
        _leavingTransfers.erase(_leavingTransfers.begin() + static_cast<long>(i));
        if (pools != nullptr) pools->ReturnToPool(car);
    }
    // This does not wait for an exchange, so a car can already be on its way before a boat asks
    // for one.
    if (_availableTransfers.empty() && _resourceTransferCarPrefab != nullptr && pools != nullptr) {
        auto* car = pools->GetObject<ResourceTransferCar>(*_resourceTransferCarPrefab);
        if (car != nullptr) {
            car->transform().SetParent(&transform(), true);
            car->transform().SetPosition(transform().position());
            car->gameObject().SetActive(true);
            car->Register();
            // Not ready yet, so the search below passes over the car until it is marked ready.
            car->SetReady(false);
            car->MoveToPoint(_recievePoint ? _recievePoint->position() : transform().position(),
                             ARRIVE_DURATION, nullptr);
            _availableTransfers.push_back(car);
        }
    }
    // While a car is placing, the exchange stays active; without _placing each frame would start
    // another Place.
    if (!_exchange.Active() || _placing) return;
    if (_resourceTransferCarPrefab == nullptr) {
        CompleteWithoutProps("transfer car template");
        return;
    }
    _readyCar = nullptr;
    for (ResourceTransferCar* car : _availableTransfers)
        if (car->IsReady()) {
            _readyCar = car;
            break;
        }
    // Without a ready car the exchange simply stays active and the search is repeated next frame.
    if (_readyCar == nullptr) return;
    // Set before Place, so that a placement finishing inside the call has its reset in OnPlaced
    // kept.
    _placing = true;
    platform::Ref<PassageResourceReleasePointBoat> self(this);
    _readyCar->Place(
        _exchange.Count(), PlaceDuration(),
        [self] {
            if (auto* p = self.Get()) p->_exchange.HandOne();
        },
        [self] {
            if (auto* p = self.Get()) p->OnPlaced();
        });
}

void PassageResourceReleasePointBoat::OnPlaced() {
    _placing = false;
    ResourceTransferCar* car = _readyCar;
    // The count must exceed FULL_CAR_COUNT; a car holding exactly that many stays available for
    // the next boat. Taking a car off the list lets Step fetch a replacement once the list is
    // empty.
    if (car != nullptr && car->PlacedCount() > FULL_CAR_COUNT) {
        _availableTransfers.erase(
            std::remove(_availableTransfers.begin(), _availableTransfers.end(), car),
            _availableTransfers.end());
        if (car->ConsumersCount() == 0) {
            car->SetReady(false);
            _readyCar = nullptr;
            car->MoveToPoint(_exitPoint ? _exitPoint->position() : car->transform().position(),
                             LEAVE_DURATION, nullptr);
            _leavingTransfers.push_back(car);
        }
    }
    // Comes last because the completion may queue the next vehicle, which must find _placing and
    // the car lists up to date. It also hands over items the car did not report.
    _exchange.Complete();
}

// Crowd building, peeks, receives with the forward shift, regroups, capacity upgrades,
// per-frame passenger updates and the life-cycle counters.
#include "crowds/CrowdController.h"

#include "core/PoolManager.h"
#include "crowds/PassengerInternal.h"
#include "crowds/PassengerView.h"
#include "passages/FerriesUpgradeSettings.h"
#include "passages/PassageTransportUpgradesData.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/random.h"
#include "platform/time.h"
#include "transport/ActivePassageComponent.h"
#include "transport/views/TransportView.h"

#include <algorithm>
#include <cmath>

namespace {
// Extrapolates when `t` leaves 0..1, so the callers in this file clamp it first.
float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
// Squared distance is enough for ordering and nearest checks, and it saves a square root per
// comparison.
float DistanceSq(platform::Vector3 a, platform::Vector3 b) {
    const platform::Vector3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}
} // namespace

// The passage is looked up once and then kept. The subscription flag stops a repeated enable from
// adding the handler twice. Since the passage may already be active by now, `Activate` is also
// called directly; its own flag makes a later event harmless.
void CrowdController::OnEnable() {
    if (_passage == nullptr) {
        _passage = ActivePassageComponent::FindAbove<ActivePassageComponent>(transform());
    }
    Register();
    if (_passage != nullptr && !_subscribedToPassage) {
        _subscribedToPassage = true;
        _passage->OnActivated.Add(this, &CrowdController::Activate);
        if (_passage->IsActivated()) Activate();
    }
}

// Mirrors `OnEnable`, except that the capacity upgrade handler stays attached until `OnDestroy`,
// so upgrades bought while the crowd is disabled still reach it.
void CrowdController::OnDisable() {
    Remove();
    if (_passage != nullptr && _subscribedToPassage) {
        _subscribedToPassage = false;
        _passage->OnActivated.Remove(this, &CrowdController::Activate);
    }
}

void CrowdController::OnDestroy() {
    Remove();
    if (_capacityUpgradeData != nullptr) {
        _capacityUpgradeData->OnUpgraded.Remove(this, &CrowdController::OnCapacityUpgraded);
        _capacityUpgradeData = nullptr;
    }
}

// Does nothing when already linked, so both `OnEnable` and `Activate` may call it. The field is
// set before `OnRegistered`, so a provider that calls straight back finds the link in place.
void CrowdController::Register() {
    if (_passageTimeScaleProvider != nullptr || _passage == nullptr) return;
    _passageTimeScaleProvider = _passage->TimeScaleProvider();
    if (_passageTimeScaleProvider != nullptr) _passageTimeScaleProvider->OnRegistered(this);
}

void CrowdController::Remove() {
    if (_passageTimeScaleProvider == nullptr) return;
    IPassageTimeScaleProvider* provider = _passageTimeScaleProvider;
    // Cleared before the provider is told, so a nested `Remove` returns at once instead of
    // unregistering a second time.
    _passageTimeScaleProvider = nullptr;
    provider->OnRemoved(this);
}

// Only drops the pointer, without calling back into an object that is going away. A notice from a
// provider this crowd no longer uses is ignored.
void CrowdController::OnProviderDestroyed(IPassageTimeScaleProvider* provider) {
    if (provider == _passageTimeScaleProvider) _passageTimeScaleProvider = nullptr;
}

void CrowdController::OnTimeScaleFactorUpdate(float factor) {
    // `std::clamp` lets NaN through, and a NaN scale would then spread into every wait and
    // movement. Factor 0 means normal speed.
    if (!std::isfinite(factor)) factor = 0.0f;
    factor = std::clamp(factor, 0.0f, 1.0f);
    // Factor 0 gives scale 1 and factor 1 gives the configured maximum: with a maximum of 3,
    // factor 0.5 gives 2.
    _crowdTimeScale = Lerp(1.0f, _crowdMaxTimeScale, factor);
    _recieveTimeScale = Lerp(1.0f, _recieveMaxTimeScale, factor);
}

// Runs once per crowd. The capacity must be read before the target is computed, and the zone
// copied before passengers are placed, because `MoveToSpawnPoint` reads `_zoneRect`.
void CrowdController::Activate() {
    if (_isActivated) return;
    _isActivated = true;
    // The provider may have been linked after this crowd was enabled.
    Register();
    _zoneRect = _areaRect;
    _exitRect = _exitAreaRect;
    _tempRect = _tempAreaRect;
    if (_passage != nullptr) {
        _capacityUpgradeData = _passage->GeneralUpgrade(FerryUpgradeIds::CAPACITY);
    }
    if (_capacityUpgradeData != nullptr) {
        _capacityUpgradeData->OnUpgraded.Add(this, &CrowdController::OnCapacityUpgraded);
        _passengerCapacity = std::trunc(static_cast<float>(_capacityUpgradeData->Value()));
    } else {
        // Capacity then stays 0, so no passengers are built here; later peeks and receives can
        // still create them on demand.
        platform::Log::Errorf("crowd", "'{}': passage has no \"upgrade_capacity\" line", name());
    }
    const int target = static_cast<int>(_passengerCapacity) * PEOPLE_MULTIPLIER;
    // Room for twice the starting crowd, and never less than 128, keeps the lists from
    // reallocating in ordinary frames. Capacity 20 gives a target of 80 and room for 160; capacity
    // 10 gives 40, raised to 64, so room for 128.
    _passengers.reserve(static_cast<std::size_t>(std::max(target, 64)) * 2);
    _takenPassengers.reserve(_passengers.capacity());
    _takenHandles.reserve(_passengers.capacity());
    _takenSnapshot.reserve(_passengers.capacity());
    _updateSnapshot.reserve(_passengers.capacity() * 2);
    _emptiedPositions.reserve(_passengers.capacity());
    _nextEmptiedPositions.reserve(_passengers.capacity());
    _passengersToShift.reserve(_passengers.capacity());
    _activePassengersByReciever.reserve(16);
    _peekedCountByRecieverId.reserve(16);
    for (int i = 0; i < target; ++i) MoveToSpawnPoint(CreatePassenger());
}

// Takes a group from the pool or builds one, then appends it to `_passengers` as waiting. Callers
// follow up with `MoveToSpawnPoint`, which relies on the group already being in the list.
Passenger* CrowdController::CreatePassenger() {
    Passenger* passenger = nullptr;
    if (_passengerPrefab != nullptr) {
        passenger = PoolManager::Instance()->GetObject<Passenger>(*_passengerPrefab);
    }
    if (passenger == nullptr) {
        // Without a template the crowd still works: a bare group object.
        platform::GameObject* object = platform::GameObject::Create("Passenger", transform());
        passenger = object->AddComponent<Passenger>();
    }
    passenger->transform().SetParent(&transform(), true);
    // Figures are built only for a group that is not initialised yet; one that already is keeps
    // its figures and colours.
    if (!passenger->IsInitialized()) {
        // The scratch list holds pointers into `_passengersByColors`, so that vector must not be
        // resized while the figures are being built.
        _pairsScratch.clear();
        for (ColorPassengerPair& pair : _passengersByColors) {
            pair._currentCount = 0;
            _pairsScratch.push_back(&pair);
        }
        for (int i = 0; i < 4; ++i) {
            platform::GameObject* figure =
                platform::GameObject::Create("Figure", passenger->transform());
            auto* internal = figure->AddComponent<PassengerInternal>();
            if (!_pairsScratch.empty()) {
                const int index =
                    platform::Random::Range(0, static_cast<int>(_pairsScratch.size()));
                ColorPassengerPair* pair = _pairsScratch[static_cast<std::size_t>(index)];
                internal->_colorId = pair->_colorId;
                if (!pair->_figures.empty()) {
                    internal->_color = pair->_figures[static_cast<std::size_t>(
                        platform::Random::Range(0, static_cast<int>(pair->_figures.size())))];
                }
                // A colour leaves the draw after its second figure. With a single colour
                // configured, figures one and two wear it, the list is then empty, and figures
                // three and four keep their default colour.
                if (++pair->_currentCount > 1) {
                    pair->_currentCount = 0;
                    _pairsScratch.erase(_pairsScratch.begin() + index);
                }
            }
        }
        passenger->Initialize();
        if (TransportView::IsDrawn()) PassengerView::Dress(*passenger);
    }
    passenger->SetState(Passenger::State::Waiting);
    // Counts every entry into the crowd, so a group reused from the pool is counted again.
    ++_spawned;
    _passengers.push_back(passenger);
    return passenger;
}

// Gives the newest passenger its place in the cluster and sends it walking there from the spawn
// area.
void CrowdController::MoveToSpawnPoint(Passenger* passenger) {
    const platform::Vector3 anchor = transform().position();
    const platform::Quaternion rotation = transform().rotation();
    const platform::Vector3 right = rotation * platform::Vector3(1.0f, 0.0f, 0.0f);
    const platform::Vector3 forward = rotation * platform::Vector3(0.0f, 0.0f, 1.0f);
    // The passenger is already in the list, so the first one gets place 4, the second place 8, and
    // so on.
    const int n = static_cast<int>(_passengers.size()) * PEOPLE_MULTIPLIER;
    const platform::Vector3 target =
        anchor + _crowdPositioningSettings.GetPosition(n, right, forward);
    const platform::Vector2 spawn = _spawnRect.center();
    const platform::Vector2 area = _areaRect.center();
    // The start is the target shifted by the offset between the two area centres, so newcomers
    // walk in already keeping their formation.
    passenger->transform().SetPosition(target +
                                       platform::Vector3(spawn.x - area.x, 0.0f, spawn.y - area.y));
    const float span = std::fabs(_zoneRect.yMin() - _zoneRect.yMax());
    // The share is 0 at the `yMax` edge of the zone and 1 at `yMin`. With edges 0 and 10 and a
    // target z of 4 it is 0.6, which makes the value passed to `MoveTo` 3.3. A zone of zero height
    // gives 0 instead of a division by zero.
    const float share = span > 0.0f ? std::fabs(target.z - _zoneRect.yMax()) / span : 0.0f;
    passenger->MoveTo(target, Lerp(3.0f, 3.5f, std::clamp(share, 0.0f, 1.0f)), nullptr, 0.0f);
}

// Announces a coming load. Each receiver has one record, reused for later peeks, and
// `_totalPeekedCount` must stay equal to the sum of the outstanding ones. If receiver 7 peeks 20
// and then 12, the total drops by 20 and rises by 12.
void CrowdController::PeekCrowd(int count, int recieverId) {
    PeekRecord* record = nullptr;
    for (PeekRecord& r : _peekedCountByRecieverId) {
        if (r.recieverId == recieverId) record = &r;
    }
    if (record == nullptr) {
        _peekedCountByRecieverId.push_back(PeekRecord{recieverId, 0, false});
        record = &_peekedCountByRecieverId.back();
    }
    // A repeated peek replaces the receiver's outstanding one.
    if (record->outstanding) _totalPeekedCount -= record->count;
    record->count = std::max(0, count);
    record->outstanding = true;
    _totalPeekedCount += record->count;
    // Once the announced loads would use up the whole crowd, a refill is scheduled ahead of the
    // receive.
    if (_totalPeekedCount >= static_cast<int>(_passengers.size())) StartRegroup();
}

int CrowdController::OutstandingPeeks() const {
    int sum = 0;
    for (const PeekRecord& r : _peekedCountByRecieverId) sum += r.outstanding ? r.count : 0;
    return sum;
}

// A request made while one is pending does not restart the wait, so frequent peeks cannot postpone
// the refill for ever.
void CrowdController::StartRegroup() {
    if (_regroupPending) return;
    _regroupPending = true;
    _regroupWait = 0.0f;
}

// Fills up to the larger of the full crowd and the announced loads: with capacity 10 and 55 peeked
// the target is 55, with 30 peeked it is 40. Surplus passengers are never removed.
void CrowdController::Regroup() {
    _regroupPending = false;
    const int target =
        std::max(static_cast<int>(_passengerCapacity) * PEOPLE_MULTIPLIER, _totalPeekedCount);
    while (static_cast<int>(_passengers.size()) < target) MoveToSpawnPoint(CreatePassenger());
}

CrowdController::RecieverBatch* CrowdController::BatchOf(int recieverId) {
    for (RecieverBatch& b : _activePassengersByReciever) {
        if (b.active && b.recieverId == recieverId) return &b;
    }
    return nullptr;
}

void CrowdController::RecievePassengers(int instanceId, int count, RecieveCallback onComplete) {
    count = std::max(0, count);
    // The receive settles this receiver's peek, whatever capacity changes happened since.
    for (PeekRecord& r : _peekedCountByRecieverId) {
        if (r.recieverId != instanceId || !r.outstanding) continue;
        // Subtracts the recorded count, not the `count` argument, since an upgrade may have
        // changed it: a peek of 20 grown to 24 must take 24 off the total.
        _totalPeekedCount -= r.count;
        r.outstanding = false;
        r.count = 0;
    }
    if (static_cast<int>(_passengers.size()) < count) {
        // A receive that came before the regroup wait ran out still gets its full batch.
        _regroupPending = false;
        const int target = std::max(count, static_cast<int>(_passengers.size()));
        while (static_cast<int>(_passengers.size()) < target) MoveToSpawnPoint(CreatePassenger());
    }
    _emptiedPositions.clear();
    const platform::Vector3 anchor = transform().position();
    // In-place sort (stable_sort would take a buffer from the heap); ties go by creation.
    std::sort(_passengers.begin(), _passengers.end(),
              [anchor](const Passenger* a, const Passenger* b) {
                  const float da = DistanceSq(a->TargetPosition(), anchor);
                  const float db = DistanceSq(b->TargetPosition(), anchor);
                  if (da != db) return da < db;
                  return a->gameObject().CreationIndex() < b->gameObject().CreationIndex();
              });
    // A receiver whose earlier batch has not fully boarded gets the new passengers added to it.
    // Otherwise a finished slot is reused, which keeps its vector's memory.
    RecieverBatch* batch = BatchOf(instanceId);
    if (batch == nullptr) {
        for (RecieverBatch& b : _activePassengersByReciever) {
            if (!b.active) {
                batch = &b;
                break;
            }
        }
        if (batch == nullptr) {
            _activePassengersByReciever.emplace_back();
            batch = &_activePassengersByReciever.back();
            batch->passengers.reserve(64);
        }
        batch->recieverId = instanceId;
        batch->active = true;
        batch->passengers.clear();
    }
    for (int i = 0; i < count; ++i) {
        Passenger* p = _passengers[static_cast<std::size_t>(i)];
        // The place is noted so that `Shift` can fill it.
        _emptiedPositions.push_back(p->TargetPosition());
        p->SetState(Passenger::State::Boarding);
        ++_boarding;
        // Both lists must grow and shrink together, because a handle is matched to its passenger
        // by index.
        _takenPassengers.push_back(p);
        _takenHandles.emplace_back(p);
        batch->passengers.push_back(p);
    }
    _passengers.erase(_passengers.begin(), _passengers.begin() + count);
    // A receive of zero frees the slot at once; the callback still runs, with an empty list.
    if (batch->passengers.empty()) batch->active = false;
    Shift();
    if (onComplete) onComplete(batch->passengers);
}

// Moves the remaining crowd forward in waves. Each wave fills the emptied places, and the places
// it leaves become the targets of the next one. With 3 places emptied and 8 passengers left, the
// waves are 3, 3 and 2. It relies on `_passengers` still being sorted front to back.
void CrowdController::Shift() {
    _passengersToShift.assign(_passengers.begin(), _passengers.end());
    std::size_t next = 0;
    while (next < _passengersToShift.size() && !_emptiedPositions.empty()) {
        const std::size_t k = std::min(_emptiedPositions.size(), _passengersToShift.size() - next);
        _nextEmptiedPositions.clear();
        for (std::size_t i = 0; i < k; ++i) {
            // Nearest of the wave's still unassigned passengers to emptied position i.
            std::size_t best = next + i;
            float bestDistance =
                DistanceSq(_passengersToShift[best]->TargetPosition(), _emptiedPositions[i]);
            for (std::size_t j = next + i + 1; j < next + k; ++j) {
                const float d =
                    DistanceSq(_passengersToShift[j]->TargetPosition(), _emptiedPositions[i]);
                if (d < bestDistance) {
                    best = j;
                    bestDistance = d;
                }
            }
            // Everything before `next + i` is already assigned; the swap puts the chosen passenger
            // there so it cannot be picked twice.
            std::swap(_passengersToShift[next + i], _passengersToShift[best]);
            Passenger* p = _passengersToShift[next + i];
            // The old place has to be read before `MoveTo` gives the passenger a new one.
            _nextEmptiedPositions.push_back(p->TargetPosition());
            p->MoveTo(_emptiedPositions[i], 3.0f, nullptr, 0.0f);
        }
        _emptiedPositions.swap(_nextEmptiedPositions);
        next += k;
    }
    _passengersToShift.clear();
}

void CrowdController::OnCapacityUpgraded(PassageTransportUpgradesData* data) {
    (void)data;
    if (_capacityUpgradeData == nullptr) return;
    const float old = _passengerCapacity;
    _passengerCapacity = std::trunc(static_cast<float>(_capacityUpgradeData->Value()));
    // The change is in capacity units and is added to each outstanding peek: going from 10 to 12
    // turns a peek of 20 into 22. A drop cannot take a peek below 0, and the total changes by
    // exactly what the record did.
    const int delta = static_cast<int>(_passengerCapacity - old);
    // Only peeks still waiting for their receive change size; a settled one is history.
    for (PeekRecord& r : _peekedCountByRecieverId) {
        if (!r.outstanding) continue;
        const int grown = std::max(0, r.count + delta);
        _totalPeekedCount += grown - r.count;
        r.count = grown;
    }
    const int crowd = static_cast<int>(_passengers.size());
    if (_totalPeekedCount >= crowd ||
        crowd < static_cast<int>(_passengerCapacity) * PEOPLE_MULTIPLIER) {
        StartRegroup();
    }
}

// The passenger has reached its vehicle. It leaves the receiver's batch but stays in
// `_takenPassengers`, so `Update` keeps driving it during the trip.
void CrowdController::OnPassengerTaken(int recieverId, Passenger* passenger) {
    if (passenger == nullptr) return;
    passenger->StopMove();
    // Only a boarding passenger moves the counters, so a repeated call does not count it twice.
    if (passenger->CurrentState() == Passenger::State::Boarding) {
        --_boarding;
        ++_onBoard;
        passenger->SetState(Passenger::State::OnBoard);
    }
    if (RecieverBatch* batch = BatchOf(recieverId)) {
        auto it = std::find(batch->passengers.begin(), batch->passengers.end(), passenger);
        if (it != batch->passengers.end()) batch->passengers.erase(it);
        if (batch->passengers.empty()) batch->active = false;
    }
}

void CrowdController::OnPassengerLeaving(Passenger* passenger) {
    // Any state other than `OnBoard` is ignored, which keeps `_onBoard` and `_leaving` in step on
    // repeated calls.
    if (passenger == nullptr || passenger->CurrentState() != Passenger::State::OnBoard) return;
    --_onBoard;
    ++_leaving;
    passenger->SetState(Passenger::State::Leaving);
}

// The current state tells which counter the passenger leaves. Waiting and pooled passengers return
// early, so retiring the same one twice changes nothing.
void CrowdController::Retire(Passenger* passenger) {
    switch (passenger->CurrentState()) {
    case Passenger::State::Boarding:
        --_boarding;
        break;
    case Passenger::State::OnBoard:
        --_onBoard;
        break;
    case Passenger::State::Leaving:
        --_leaving;
        break;
    case Passenger::State::Waiting:
    case Passenger::State::Pooled:
        return;
    }
    ++_retired;
    passenger->SetState(Passenger::State::Pooled);
    auto it = std::find(_takenPassengers.begin(), _takenPassengers.end(), passenger);
    if (it != _takenPassengers.end()) {
        // The handle goes first, because its index is computed from `it`, which the erase on the
        // next line invalidates.
        _takenHandles.erase(_takenHandles.begin() + (it - _takenPassengers.begin()));
        _takenPassengers.erase(it);
    }
}

void CrowdController::ForgetDestroyedTaken() {
    // Walking from the back means an erase only moves entries that were already checked.
    for (std::size_t i = _takenHandles.size(); i-- > 0;) {
        if (_takenHandles[i]) continue;
        const auto at = static_cast<std::ptrdiff_t>(i);
        // The object is gone, so this pointer serves only as a value to search for and must not be
        // dereferenced.
        Passenger* gone = _takenPassengers[i];
        for (RecieverBatch& b : _activePassengersByReciever) {
            auto it = std::find(b.passengers.begin(), b.passengers.end(), gone);
            if (it == b.passengers.end()) continue;
            b.passengers.erase(it);
            if (b.passengers.empty()) b.active = false;
        }
        _takenHandles.erase(_takenHandles.begin() + at);
        _takenPassengers.erase(_takenPassengers.begin() + at);
        platform::Log::Warning("crowd", "a passenger was destroyed with its vehicle");
    }
}

// Settles the counters and lists only; unlike `RetireOrphan`, it does not return the object to the
// pool.
void CrowdController::OnPassengerReleased(Passenger* passenger) {
    if (passenger == nullptr) return;
    Retire(passenger);
}

void CrowdController::RetireOrphan(Passenger* passenger) {
    if (passenger == nullptr) return;
    // The receiver will not report this passenger as taken any more, so it is removed from the
    // batches here; otherwise its slot would stay active.
    for (RecieverBatch& b : _activePassengersByReciever) {
        auto it = std::find(b.passengers.begin(), b.passengers.end(), passenger);
        if (it == b.passengers.end()) continue;
        b.passengers.erase(it);
        if (b.passengers.empty()) b.active = false;
    }
    Retire(passenger);
    // Brought back under the crowd first, so the passenger no longer hangs from whatever object it
    // was attached to.
    passenger->transform().SetParent(&transform(), true);
    if (passenger->OriginPrefab() != nullptr) {
        PoolManager::Instance()->ReturnToPool(passenger);
    } else {
        // Without an origin template there is no pool to go back to, so the object is just
        // switched off.
        passenger->gameObject().SetActive(false);
    }
}

void CrowdController::Update() {
    const float dt = platform::Time::deltaTime();
    _animationsUpdater.Update(dt);
    if (_regroupPending) {
        // The wait runs on crowd time: at scale 2 a delay of 0.5 ends after 0.25 seconds, and
        // while paused the coefficient is 0 and the wait stands still.
        _regroupWait += dt * _crowdTimeScale * _additionalTimeScaleCoeff;
        if (_regroupWait >= _delayBeforeAppear) Regroup();
    }
    // Callbacks may move passengers between the lists: walk a copy.
    _updateSnapshot.assign(_passengers.begin(), _passengers.end());
    const float crowdScale = _additionalTimeScaleCoeff * _crowdTimeScale;
    for (Passenger* p : _updateSnapshot) {
        _animationsUpdater.UpdatePassenger(*p);
        p->UpdatePassenger(dt, crowdScale);
    }
    // Must come before the taken passengers are walked, so destroyed ones have left the lists and
    // batches by then.
    ForgetDestroyedTaken();
    // Copies the handles rather than the raw pointers, so destruction during the loop below can be
    // noticed.
    _takenSnapshot.assign(_takenHandles.begin(), _takenHandles.end());
    const float recieveScale = _additionalTimeScaleCoeff * _recieveTimeScale;
    for (const platform::Ref<Passenger>& handle : _takenSnapshot) {
        Passenger* p = handle.Get();
        // Checked again for each passenger, because updating an earlier one may have destroyed or
        // retired this one.
        if (p == nullptr || p->CurrentState() == Passenger::State::Pooled) continue;
        _animationsUpdater.UpdatePassenger(*p);
        p->UpdatePassenger(dt, recieveScale);
    }
}

// The waiting figure is the list size at this moment; the others are running tallies changed at
// each state transition, so reading them costs no walk over the crowd.
CrowdCounters CrowdController::Counters() const {
    CrowdCounters c;
    c.spawned = _spawned;
    c.waiting = static_cast<long long>(_passengers.size());
    c.boarding = _boarding;
    c.onBoard = _onBoard;
    c.leaving = _leaving;
    c.retired = _retired;
    return c;
}

// The receive and release routines of a people receiver, stepped from its frame update.
#include "crowds/PeopleReciever.h"

#include "core/PoolManager.h"
#include "crowds/CrowdController.h"
#include "platform/object.h"
#include "platform/random.h"
#include "platform/time.h"
#include "transport/TransportPassengersPlacesController.h"

#include <algorithm>
#include <cmath>

namespace {
// Boarding and unloading are both started by a public call, carried on by per-passenger MoveTo
// callbacks that move people between the walking and seated lists, and reported complete from
// Update. Boarding goes RecievePeople, OnBatch, RecievePassengerInternal, OnPassengerArrived, and
// ends once the arrivals reach the batch size. Unloading goes ReleasePeople,
// ReleasePassengerInternal, OnReleaseStarted, ReleasePassenger, but ends on a clock rather than on
// arrivals, so passengers may still be walking when its callback runs. Initialize must come first,
// since the id it hands out identifies this receiver to the crowd.
int NextRecieverId() {
    static int next = 0;
    return ++next;
}
} // namespace

void PeopleReciever::Initialize(CrowdController* crowdController,
                                TransportPassengersPlacesController* passengersPlacesController,
                                double takePeopleDuration, int capacity) {
    // The id starts at -1, so this block runs on the first call only; later calls keep the id
    // under which the crowd knows this receiver.
    if (_recieverId < 0) {
        _recieverId = NextRecieverId();
        _recievingPassengers.reserve(64);
        _passengers.reserve(64);
        _toDelivery.reserve(64);
        _removingPassengers.reserve(64);
    }
    _crowdController = crowdController;
    _crowdRef = platform::Ref<CrowdController>(crowdController);
    _passengersPlacesController = passengersPlacesController;
    _takePeopleDuration = static_cast<float>(takePeopleDuration);
    _capacity = std::max(0, capacity);
}

void PeopleReciever::PeekPeople() {
    if (_crowdController != nullptr) _crowdController->PeekCrowd(_capacity, _recieverId);
}

// Completion is only flagged here, in OnBatch and in OnPassengerArrived; Update delivers it.
// onComplete therefore never runs inside this call, even when there is no crowd and the load is
// finished at once.
void PeopleReciever::RecievePeople(TransportCallback onComplete) {
    _onRecieveComplete = std::move(onComplete);
    _recievedCount = 0;
    _currentDuration = 0.0f;
    _isRecieved = false;
    _isRecievingLoad = true;
    _batchSize = 0;
    if (_crowdController == nullptr) {
        _isRecieved = true;
        return;
    }
    _crowdController->RecievePassengers(
        _recieverId, _capacity, [this](const std::vector<Passenger*>& batch) { OnBatch(batch); });
}

void PeopleReciever::OnBatch(const std::vector<Passenger*>& batch) {
    _batchSize = static_cast<int>(batch.size());
    if (_batchSize == 0) {
        _isRecieved = true;
        return;
    }
    // Walk times spread over the second half of the boarding time, so arrivals are staggered and
    // the last passenger takes the full duration. With 1.5 s and three passengers the shares are
    // 1/3, 2/3 and 1, giving 1.0, 1.25 and 1.5 s.
    const float minimum = _takePeopleDuration * 0.5f;
    for (int i = 0; i < _batchSize; ++i) {
        Passenger* p = batch[static_cast<std::size_t>(i)];
        const platform::Vector3 target =
            _passengersPlacesController ? _passengersPlacesController->GetAvailablePlacePosition()
                                        : transform().position();
        const float share = static_cast<float>(i + 1) / static_cast<float>(_batchSize);
        _recievingPassengers.push_back(p);
        RecievePassengerInternal(p, minimum + (_takePeopleDuration - minimum) * share, target);
    }
}

void PeopleReciever::RecievePassengerInternal(Passenger* passenger, float duration,
                                              platform::Vector3 targetPoint) {
    passenger->MoveTo(
        targetPoint, duration, [this](Passenger* p) { OnPassengerArrived(p); }, 0.0f);
}

void PeopleReciever::OnPassengerArrived(Passenger* passenger) {
    if (_crowdController != nullptr) _crowdController->OnPassengerTaken(_recieverId, passenger);
    auto it = std::find(_recievingPassengers.begin(), _recievingPassengers.end(), passenger);
    if (it != _recievingPassengers.end()) _recievingPassengers.erase(it);
    if (_passengersPlacesController != nullptr) {
        _passengersPlacesController->PlacePassenger(passenger);
    }
    _passengers.push_back(passenger);
    OnPassengerTaken.Raise();
    if (++_recievedCount >= _batchSize) _isRecieved = true;
}

void PeopleReciever::ReleasePeople(TransportCallback onComplete) {
    _onReleaseComplete = std::move(onComplete);
    _toDelivery.assign(_passengers.begin(), _passengers.end());
    _passengers.clear();
    _releaseDuration = 0.0f;
    _isReleasing = true;
    _lastQueued = nullptr;
    const std::size_t count = _toDelivery.size();
    // Departures are spread over half the unloading time: 1.5 s and three passengers give a step
    // of 0.25 s and delays of 0, 0.25 and 0.5 s. The count check avoids dividing by zero on an
    // empty load, which still runs its full clock.
    const float step = count > 0 ? _takePeopleDuration * 0.5f / static_cast<float>(count) : 0.0f;
    float delay = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        // With a places controller the seats decide who leaves, so the passenger may differ from
        // _toDelivery[i]; the list then only supplies the count.
        Passenger* p = _passengersPlacesController ? _passengersPlacesController->RemovePassenger()
                                                   : _toDelivery[i];
        if (p == nullptr) break;
        if (_crowdController != nullptr) {
            p->transform().SetParent(&_crowdController->transform(), true);
        }
        p->transform().SetLocalRotation(platform::QUATERNION_IDENTITY);
        if (!p->gameObject().activeSelf()) p->gameObject().SetActive(true);
        _removingPassengers.push_back(p);
        _lastQueued = p;
        p->OnStartMove = [this](Passenger* q) { OnReleaseStarted(q); };
        ReleasePassengerInternal(p, RandomExitPoint(), delay);
        delay += step;
    }
    _toDelivery.clear();
}

platform::Vector3 PeopleReciever::RandomExitPoint() const {
    if (_crowdController == nullptr) return transform().position();
    const platform::Rect r = _crowdController->ExitRect();
    // The exit area lies on the crowd's ground, which may stand above the water line.
    const float ground = _crowdController->transform().position().y;
    // The rect is two-dimensional: its y range supplies world z, while the height comes from the
    // crowd.
    return {platform::Random::Range(r.xMin(), r.xMax()), ground,
            platform::Random::Range(r.yMin(), r.yMax())};
}

void PeopleReciever::ReleasePassengerInternal(Passenger* passenger,
                                              platform::Vector3 targetPosition, float delay) {
    // A setting of 1.5 s gives a walk of (1.5 - 0.1) * 2 = 2.8 s, longer than the unload clock
    // itself.
    passenger->MoveTo(
        targetPosition, (_takePeopleDuration - 0.1f) * 2.0f,
        [this](Passenger* p) { ReleasePassenger(p); }, delay);
}

void PeopleReciever::OnReleaseStarted(Passenger* passenger) {
    if (_crowdController != nullptr) _crowdController->OnPassengerLeaving(passenger);
    OnPassengerReleased.Raise(passenger == _lastQueued);
}

// The passenger leaves the walking list before it goes back to the pool, so a later Detach does
// not redirect someone who may already be in use elsewhere.
void PeopleReciever::ReleasePassenger(Passenger* passenger) {
    auto it = std::find(_removingPassengers.begin(), _removingPassengers.end(), passenger);
    if (it != _removingPassengers.end()) _removingPassengers.erase(it);
    if (_crowdController != nullptr) _crowdController->OnPassengerReleased(passenger);
    if (passenger->OriginPrefab() != nullptr) {
        PoolManager::Instance()->ReturnToPool(passenger);
    } else {
        passenger->gameObject().SetActive(false);
    }
}

void PeopleReciever::Update() {
    const float dt = platform::Time::deltaTime();
    if (_isRecievingLoad) {
        if (_isRecieved) {
            _isRecievingLoad = false;
            // The flag is cleared and the callback moved out before the call, so the callback can
            // start another load without its new state being overwritten.
            TransportCallback done = std::move(_onRecieveComplete);
            _onRecieveComplete = nullptr;
            if (done) done();
        } else {
            _currentDuration += dt;
        }
    }
    if (_isReleasing) {
        // Only unloading follows the crowd's time scale; at a scale of 2 a 1.5 s unload ends after
        // 0.75 s of frame time.
        const float scale = _crowdController ? _crowdController->RecieveTimeScale() : 1.0f;
        UpdateRelease(dt * scale);
    }
}

void PeopleReciever::UpdateRelease(float scaledDt) {
    _releaseDuration += scaledDt;
    if (_releaseDuration >= _takePeopleDuration) FinishRelease();
}

void PeopleReciever::FinishRelease() {
    _isReleasing = false;
    TransportCallback done = std::move(_onReleaseComplete);
    _onReleaseComplete = nullptr;
    if (done) done();
    OnPassengersReleased.Raise(this);
}

void PeopleReciever::Detach() {
    // During a scene teardown the crowd (and every passenger under it) may already be gone.
    CrowdController* crowd = _crowdRef.Get();
    auto handOver = [crowd](Passenger* p) {
        // The crowd is tested first, because once it is gone the passenger pointers may be
        // dangling and must not be touched.
        if (crowd == nullptr || !p->IsAlive()) return;
        p->SetOnComplete([crowd](Passenger* q) { crowd->RetireOrphan(q); });
        if (p->OnStartMove) {
            p->OnStartMove = [crowd](Passenger* q) { crowd->OnPassengerLeaving(q); };
        }
    };
    for (Passenger* p : _recievingPassengers) handOver(p);
    for (Passenger* p : _removingPassengers) handOver(p);
    _recievingPassengers.clear();
    _removingPassengers.clear();
    // Pending completion callbacks are dropped here without being called.
    _onRecieveComplete = nullptr;
    _onReleaseComplete = nullptr;
    _isRecievingLoad = false;
    _isReleasing = false;
}

void PeopleReciever::OnDestroy() {
    Detach();
}

// One-by-one unloading. The clock runs in the crowd's receive time; a long frame lets out every
// passenger whose turn has come, so a sped-up passage keeps the same spacing in receive time.
#include "crowds/PeopleRecieverBalloon.h"

#include "crowds/CrowdController.h"
#include "platform/object.h"
#include "platform/transform.h"
#include "transport/TransportPassengersPlacesController.h"

#include <algorithm>

void PeopleRecieverBalloon::ReleasePeople(TransportCallback onComplete) {
    _onReleaseComplete = std::move(onComplete);
    _toDelivery.assign(_passengers.begin(), _passengers.end());
    _passengers.clear();
    const std::size_t count = _toDelivery.size();
    _interval = count > 0 ? _takePeopleDuration / static_cast<float>(count) : 0.0f;
    _releaseDuration = 0.0f;
    _nextReleaseAt = 0.0f;
    _lastQueued = nullptr;
    _isReleasing = true;
    // The first passenger steps out at once; the rest follow on the clock.
    if (ReleaseNext()) _nextReleaseAt = _interval;
}

void PeopleRecieverBalloon::UpdateRelease(float scaledDt) {
    _releaseDuration += scaledDt;
    while (_isReleasing && _releaseDuration >= _nextReleaseAt) {
        if (ReleaseNext()) {
            _nextReleaseAt += _interval;
        } else {
            FinishRelease();
        }
    }
}

bool PeopleRecieverBalloon::ReleaseNext() {
    if (_toDelivery.empty()) return false;
    Passenger* p = nullptr;
    if (_passengersPlacesController != nullptr) {
        p = _passengersPlacesController->RemovePassenger();
        // Whoever the seats give up is the one leaving; keep the books in step with them.
        auto it = std::find(_toDelivery.begin(), _toDelivery.end(), p);
        if (it != _toDelivery.end())
            _toDelivery.erase(it);
        else
            _toDelivery.erase(_toDelivery.begin());
    } else {
        p = _toDelivery.front();
        _toDelivery.erase(_toDelivery.begin());
    }
    if (p == nullptr) {
        _toDelivery.clear();
        return false;
    }
    if (_crowdController != nullptr) p->transform().SetParent(&_crowdController->transform(), true);
    p->transform().SetLocalRotation(platform::QUATERNION_IDENTITY);
    p->transform().SetPosition(p->transform().position() +
                               platform::Vector3(-STEP_ASIDE, 0.0f, 0.0f));
    if (_toDelivery.empty()) _lastQueued = p;
    if (!p->gameObject().activeSelf()) p->gameObject().SetActive(true);
    _removingPassengers.push_back(p);
    p->OnStartMove = [this](Passenger* q) { OnReleaseStarted(q); };
    ReleasePassengerInternal(p, RandomExitPoint(), 0.0f);
    return true;
}

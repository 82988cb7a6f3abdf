// Hidden boarding and the walk off the helicopter pad.
#include "crowds/PeopleRecieverHelicopter.h"

#include "crowds/DestinationsRoute.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/transform.h"
#include "transport/ActivePassageComponent.h"

#include <algorithm>

// Changes two steps of the inherited flow and leaves the rest to it: a boarding passenger is
// switched off on arrival, and a departing one is led along the route's stops before the exit. A
// routed passenger has an entry in _walks, which OnStopReached reads and advances at each stop
// until the route is used up; after the exit leg ReleasePassenger takes over. Initialize finds the
// route and looks it up again on re-initialisation.
void PeopleRecieverHelicopter::Initialize(
    CrowdController* crowdController,
    TransportPassengersPlacesController* passengersPlacesController, double takePeopleDuration,
    int capacity) {
    PeopleReciever::Initialize(crowdController, passengersPlacesController, takePeopleDuration,
                               capacity);
    if (_walks.capacity() == 0) _walks.reserve(64);
    auto* passage = ActivePassageComponent::FindAbove<ActivePassageComponent>(transform());
    _exitRoute = passage ? DestinationsRoute::Find(passage->gameObject(), ROUTE_ID) : nullptr;
    if (_exitRoute == nullptr) {
        platform::Log::Errorf("crowd", "helicopter '{}': passage '{}' has no route \"{}\"", name(),
                              passage ? passage->PassageId() : std::string(), ROUTE_ID);
    }
}

void PeopleRecieverHelicopter::RecievePassengerInternal(Passenger* passenger, float duration,
                                                        platform::Vector3 targetPoint) {
    passenger->MoveTo(
        targetPoint, duration,
        [this](Passenger* p) {
            // Hidden before the arrival step, so the seats and listeners get an already inactive
            // passenger; ReleasePeople switches it on again.
            p->gameObject().SetActive(false);
            OnPassengerArrived(p);
        },
        0.0f);
}

void PeopleRecieverHelicopter::ReleasePassengerInternal(Passenger* passenger,
                                                        platform::Vector3 targetPosition,
                                                        float delay) {
    if (_exitRoute == nullptr || _exitRoute->Destinations().empty()) {
        // Without a route they still leave, straight for the exit.
        PeopleReciever::ReleasePassengerInternal(passenger, targetPosition, delay);
        return;
    }
    // A walk cut short by a detach leaves its entry behind; a pooled passenger may come back.
    std::erase_if(_walks, [passenger](const Walk& w) { return w.passenger == passenger; });
    // The next stop starts at 1 because stop 0 is the one walked to below.
    _walks.push_back({passenger, 1, targetPosition});
    const Destination& first = _exitRoute->Destinations().front();
    const platform::Vector3 stop = first._targetTransform ? first._targetTransform->position()
                                                          : passenger->transform().position();
    // Tripling the delay spaces passengers further apart on the shared route: 0.25 s becomes 0.75
    // s.
    passenger->MoveTo(
        stop, first._targetDuration, [this](Passenger* p) { OnStopReached(p); }, delay * 3.0f);
}

// With three stops, arrival at stop 0 sends the passenger to 1 and arrival at 1 to 2; arrival at 2
// finds nextStop equal to 3 and starts the exit leg.
void PeopleRecieverHelicopter::OnStopReached(Passenger* passenger) {
    auto it = std::find_if(_walks.begin(), _walks.end(),
                           [passenger](const Walk& w) { return w.passenger == passenger; });
    if (it == _walks.end()) return;
    const auto& stops = _exitRoute->Destinations();
    if (it->nextStop < stops.size()) {
        const Destination& d = stops[it->nextStop++];
        const platform::Vector3 stop =
            d._targetTransform ? d._targetTransform->position() : passenger->transform().position();
        passenger->MoveTo(stop, d._targetDuration, [this](Passenger* p) { OnStopReached(p); });
        return;
    }
    // Copied out first, because erasing the entry invalidates the iterator.
    const platform::Vector3 exit = it->exit;
    _walks.erase(it);
    passenger->MoveTo(exit, EXIT_WALK_DURATION, [this](Passenger* p) { ReleasePassenger(p); });
}

void PeopleRecieverHelicopter::OnDestroy() {
    _walks.clear();
    PeopleReciever::OnDestroy();
}

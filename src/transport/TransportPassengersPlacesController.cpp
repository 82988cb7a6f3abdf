// Seating, unseating and hand-over of passengers between bodies.
#include "transport/TransportPassengersPlacesController.h"

#include "crowds/Passenger.h"
#include "platform/object.h"
#include "platform/random.h"
#include "transport/PassangerPlace.h"

#include <algorithm>

// Seats passengers in list order and lets them out in the order they came. Awake gathers the
// seats, Initialize opens as many as the capacity allows, and PlacePassenger and RemovePassenger
// then work on the queue of seated passengers. Swap moves that queue to a new body through the
// same two methods.
void TransportPassengersPlacesController::Awake() {
    if (_passangerPlaces.empty()) {
        _passangerPlaces = gameObject().GetComponentsInChildren<PassangerPlace>(true);
    }
    _availablePlaces.reserve(_passangerPlaces.size());
    _placedPassengers.reserve(64);
}

void TransportPassengersPlacesController::Initialize(int capacity) {
    // Set first, so that UpdateData sees an equal capacity and builds the seat list instead of
    // only noting a change.
    _capacity = capacity;
    UpdateData(capacity);
}

void TransportPassengersPlacesController::UpdateData(int capacity) {
    // A different capacity is only recorded: going from 10 to 12 sets the dirty flag and the new
    // capacity, and the seats in use stay as they are.
    if (capacity != _capacity) {
        _isDirty = true;
        _newCapacity = capacity;
        return;
    }
    _availablePlaces.clear();
    _availableHead = 0;
    // A negative capacity becomes 0 before the cast, which would otherwise turn it into a huge
    // number. A capacity of 10 with 6 seats opens 6.
    const std::size_t n =
        std::min(static_cast<std::size_t>(std::max(capacity, 0)), _passangerPlaces.size());
    for (std::size_t i = 0; i < n; ++i) _availablePlaces.push_back(_passangerPlaces[i]);
}

void TransportPassengersPlacesController::PlacePassenger(Passenger* passenger) {
    if (passenger == nullptr) return;
    PassangerPlace* place = nullptr;
    // With no seat left the passenger is still attached, seated and counted, but keeps its
    // position.
    if (_availableHead < _availablePlaces.size()) place = _availablePlaces[_availableHead++];
    passenger->transform().SetParent(&transform(), true);
    if (place != nullptr) passenger->transform().SetPosition(place->transform().position());
    passenger->SitDown();
    _placedPassengers.push_back(passenger);
}

Passenger* TransportPassengersPlacesController::RemovePassenger() {
    if (_placedPassengers.empty()) return nullptr;
    Passenger* passenger = _placedPassengers.front();
    _placedPassengers.erase(_placedPassengers.begin());
    passenger->StandUp();
    return passenger;
}

platform::Vector3 TransportPassengersPlacesController::GetAvailablePlacePosition() const {
    // A point of the boarding area itself (not of its bounding box once the vehicle has
    // turned), at the area's deck height, so boarding passengers walk onto the deck.
    const float x = platform::Random::Range(_availableAreaMin.x, _availableAreaMax.x);
    const float z = platform::Random::Range(_availableAreaMin.z, _availableAreaMax.z);
    return transform().TransformPoint({x, _availableAreaMin.y, z});
}

void TransportPassengersPlacesController::Swap(ITransportPlaceController& old) {
    auto* previous = dynamic_cast<TransportPassengersPlacesController*>(&old);
    // Swapping with itself would never end, as each passenger removed from the front would be
    // added at the back.
    if (previous == nullptr || previous == this) return;
    while (Passenger* p = previous->RemovePassenger()) PlacePassenger(p);
}

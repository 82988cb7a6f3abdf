// The seats of a passenger body: where boarding passengers walk to, where they sit (first
// seated, first out), and how a new body takes over the passengers of the old one.
#pragma once

#include "platform/component.h"
#include "platform/math.h"
#include "transport/TransportContracts.h"

#include <vector>

class Passenger;
class PassangerPlace;

class TransportPassengersPlacesController : public platform::Component,
                                            public ITransportPlaceController {
public:
    void Initialize(int capacity) override;
    int CurrentCount() const override { return static_cast<int>(_placedPassengers.size()); }
    void Swap(ITransportPlaceController& old) override;

    void UpdateData(int capacity);
    void PlacePassenger(Passenger* passenger);
    Passenger* RemovePassenger();
    // A uniformly random point of the boarding area, at height 0.
    platform::Vector3 GetAvailablePlacePosition() const;

    const std::vector<Passenger*>& PlacedPassengers() const { return _placedPassengers; }
    std::size_t AvailablePlaceCount() const { return _availablePlaces.size() - _availableHead; }
    bool IsDirty() const { return _isDirty; }
    int NewCapacity() const { return _newCapacity; }

    void Awake() override;

    std::vector<PassangerPlace*> _passangerPlaces;
    platform::Vector3 _ferryEnterPosition{0.0f};
    platform::Vector3 _ferryExitPosition{0.0f};
    // The boarding area, local to the body: two corners.
    platform::Vector3 _availableAreaMin{-0.5f, 0.0f, -0.5f};
    platform::Vector3 _availableAreaMax{0.5f, 0.0f, 0.5f};

private:
    std::vector<PassangerPlace*> _availablePlaces;
    std::size_t _availableHead = 0;
    std::vector<Passenger*> _placedPassengers;
    int _capacity = 0;
    bool _isDirty = false;
    int _newCapacity = -1;
};

// The root component of a vehicle: its kind, its place in the ring of same-kind vehicles, its
// pier set and the endless trip cycle (request, go to the receiving pier, load, go to the
// releasing pier, unload, repeat) that it drives through its sibling components.
#pragma once

#include "platform/component.h"
#include "platform/event.h"
#include "transport/TransportContracts.h"

#include <vector>

class ITransportMovement;
class ITransportRecieverController;

class TransportComponent : public platform::Component,
                           public ITransport,
                           public ITransportController {
public:
    platform::Event<TransportComponent*> OnMoveStarted;
    platform::Event<ITransport*> OnNextTransportChanged;
    platform::Event<TransportBody*> OnCurrentBodyChanged;

    // ITransport
    TransportType GetTransportType() const override { return _transportType; }
    TransportDataController* TransportData() const override { return _transportData; }
    ITransport* NextTransport() const override { return _nextTransport; }
    void SetNextTransport(ITransport* next) override;
    platform::Transform& CachedTransform() override { return transform(); }
    void Initialize(TransportDataController* transportData) override;

    // ITransportController
    ITransport& Transport() override { return *this; }
    TransportBody* FerryBody() const override { return _currentFerryBody; }
    void SetFerryBody(TransportBody* body) override;
    Pier* TargetPier() const override { return _targetPier; }
    void MoveToPier(Pier* targetPier, TransportCallback onComplete) override;
    void Request() override;
    void Recieve(TransportCallback onComplete) override;
    void Release(TransportCallback onComplete) override;

    virtual void SetPierces();
    virtual void MoveCircle();

    const std::vector<Pier*>& Pierces() const { return _pierces; }
    ITransportMovement* Movement() const { return _movement; }
    ITransportRecieverController* Reciever() const { return _reciever; }
    // Unloadings begun (the trip now unloading, 1-based) and finished.
    int TripIndex() const { return _tripIndex; }
    int CompletedTrips() const { return _completedTrips; }
    bool IsInitialized() const { return _isInitialized; }

    void OnDestroy() override;

    TransportType _transportType = TransportType::None;

protected:
    Pier* FirstPierOfType(int pierType) const;
    // For cycle variants that drive their own steps: an unloading begun, and one finished.
    void CountUnloadBegun() { ++_tripIndex; }
    void CountUnloadFinished() { ++_completedTrips; }

    ITransport* _nextTransport = nullptr;
    std::vector<Pier*> _pierces;
    TransportBody* _currentFerryBody = nullptr;
    TransportDataController* _transportData = nullptr;
    Pier* _targetPier = nullptr;

private:
    void OnArrivedAtRecievePier();
    void OnLoaded();
    void OnArrivedAtReleasePier();
    void OnUnloaded();

    std::vector<ITransportComponent*> _components;
    ITransportMovement* _movement = nullptr;
    ITransportRecieverController* _reciever = nullptr;
    int _tripIndex = 0;
    int _completedTrips = 0;
    bool _isInitialized = false;
};

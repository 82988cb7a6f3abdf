// The loading component of a passenger vehicle: drives its people receiver through the trip
// cycle's receiver contract, keeps it on the passage's capacity and on the vehicle's current
// body, and forwards boarding and delivery as OnItemRecieve / OnItemReleased.
#pragma once

#include "platform/component.h"
#include "transport/TransportContracts.h"

class ActivePassageComponent;
class CrowdController;
class PassageTransportUpgradesData;
class PeopleReciever;
class TransportComponent;
class TransportPassengersPlacesController;

class PeopleRecieverController : public platform::Component,
                                 public ITransportRecieverController,
                                 public ITransportComponent {
public:
    void Initialize() override;
    void Deinitialize() override;
    void Request() override;
    void Recieve(TransportCallback onComplete) override;
    void Release(TransportCallback onComplete) override;

    int Capacity() const { return _capacity; }
    PeopleReciever* Reciever() const { return _peopleReciever; }
    TransportPassengersPlacesController* Places() const { return _passengersPlacesController; }

    void OnDestroy() override { Deinitialize(); }

private:
    void OnCapacityUpgraded(PassageTransportUpgradesData* data);
    void OnBodyChanged(TransportBody* body);
    void OnPassengerTaken();
    void OnPassengerReleased(bool isLast);
    void InitializeReciever();

    PeopleReciever* _peopleReciever = nullptr;
    TransportPassengersPlacesController* _passengersPlacesController = nullptr;
    PassageTransportUpgradesData* _capacityUpgrade = nullptr;
    ActivePassageComponent* _passage = nullptr;
    TransportComponent* _ferry = nullptr;
    CrowdController* _crowd = nullptr;
    double _takePeopleDuration = 10.0;
    int _capacity = 5;
    bool _isInitialized = false;
};

// Boards and unboards a passenger vehicle: announces its load to the crowd, walks the batch it
// is handed onto the vehicle's seats, and at the destination walks them off to the crowd's exit
// area. The size of a load is fixed when its receive starts; re-initialisation (capacity
// upgrade, new body) only changes references and the next load.
#pragma once

#include "crowds/Passenger.h"
#include "platform/component.h"
#include "platform/event.h"
#include "platform/handle.h"
#include "transport/TransportContracts.h"

#include <vector>

class CrowdController;
class TransportPassengersPlacesController;

class PeopleReciever : public platform::Component {
public:
    platform::Event<> OnPassengerTaken;
    platform::Event<bool> OnPassengerReleased;
    static inline platform::Event<PeopleReciever*> OnPassengersReleased;

    virtual void Initialize(CrowdController* crowdController,
                            TransportPassengersPlacesController* passengersPlacesController,
                            double takePeopleDuration, int capacity);
    void PeekPeople();
    void RecievePeople(TransportCallback onComplete);
    virtual void ReleasePeople(TransportCallback onComplete);

    int RecieverId() const { return _recieverId; }
    int Capacity() const { return _capacity; }
    bool IsRecieving() const { return _isRecievingLoad; }
    bool IsReleasing() const { return _isReleasing; }
    int BatchSize() const { return _batchSize; }
    int RecievedCount() const { return _recievedCount; }
    float TakePeopleDuration() const { return _takePeopleDuration; }
    const std::vector<Passenger*>& RecievingPassengers() const { return _recievingPassengers; }
    const std::vector<Passenger*>& SeatedPassengers() const { return _passengers; }
    const std::vector<Passenger*>& RemovingPassengers() const { return _removingPassengers; }
    TransportPassengersPlacesController* Places() const { return _passengersPlacesController; }

    void Update() override;
    void OnDestroy() override;
    // Hands passengers still walking to the crowd, so nothing calls into this receiver later.
    void Detach();

protected:
    virtual void RecievePassengerInternal(Passenger* passenger, float duration,
                                          platform::Vector3 targetPoint);
    virtual void ReleasePassengerInternal(Passenger* passenger, platform::Vector3 targetPosition,
                                          float delay);
    void ReleasePassenger(Passenger* passenger);
    platform::Vector3 RandomExitPoint() const;
    // One frame of a running unload; `scaledDt` is already in the crowd's receive time.
    virtual void UpdateRelease(float scaledDt);
    // Ends the unload: the vehicle may go, listeners hear the load is out.
    void FinishRelease();
    void OnReleaseStarted(Passenger* passenger);

    float _takePeopleDuration = 10.0f;
    int _capacity = 10;
    bool _isRecieved = false;
    int _recieverId = -1;
    CrowdController* _crowdController = nullptr;
    platform::Ref<CrowdController> _crowdRef;
    TransportPassengersPlacesController* _passengersPlacesController = nullptr;
    std::vector<Passenger*> _recievingPassengers;
    std::vector<Passenger*> _passengers;
    std::vector<Passenger*> _toDelivery;
    std::vector<Passenger*> _removingPassengers;
    float _currentDuration = 0.0f;
    TransportCallback _onReleaseComplete;
    Passenger* _lastQueued = nullptr;
    float _releaseDuration = 0.0f;
    bool _isReleasing = false;

    // A boarding passenger has reached the vehicle: seat it and count it.
    void OnPassengerArrived(Passenger* passenger);

private:
    void OnBatch(const std::vector<Passenger*>& batch);

    TransportCallback _onRecieveComplete;
    int _batchSize = 0;
    int _recievedCount = 0;
    bool _isRecievingLoad = false;
};

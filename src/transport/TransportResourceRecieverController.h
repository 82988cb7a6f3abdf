// The loading component of a goods vehicle: takes a load from the passage's receiving point,
// delivers it to the releasing point, and forwards each item as OnItemRecieve / OnItemReleased
// (the trip income prices every released item). The points pace the exchange.
#pragma once

#include "platform/component.h"
#include "points/PassageResourcePoints.h"
#include "transport/TransportContracts.h"

class ActivePassageComponent;
class PassageTransportUpgradesData;
class TransportComponent;
class TransportDurationsComponent;
class TransportResourcesPlaceController;

class TransportResourceRecieverController : public platform::Component,
                                            public ITransportRecieverController,
                                            public ITransportComponent {
public:
    void Initialize() override;
    void Deinitialize() override;
    void Request() override;
    void Recieve(TransportCallback onComplete) override;
    void Release(TransportCallback onComplete) override;

    int Capacity() const { return _capacity; }
    IPassageResourceRecievePoint* RecievePointController() const { return _recievePointController; }
    IPassageResourceReleasePoint* ReleasePointController() const { return _releasePointController; }
    TransportResourcesPlaceController* Places() const { return _resourcesPlaceController; }
    // Items on board as this receiver counts them (the cargo places count the same).
    int LoadedCount() const { return _loadedCount; }
    // Running totals for the run report: items taken, items delivered, and one-item calls
    // turned away because the point passed more than the load asked for.
    long long RecievedTotal() const { return _recievedTotal; }
    long long ReleasedTotal() const { return _releasedTotal; }
    long long RefusedTotal() const { return _refusedTotal; }

    void OnDestroy() override { Deinitialize(); }

    ResourcePointType _resourcePointType = ResourcePointType::Pier;

protected:
    virtual void InitializeInternal();
    virtual void OnReleaseItemInternal();
    virtual bool CheckIsLastItemReleased() const;
    virtual void OnBodyChanged(TransportBody* body);

    IPassageResourceRecievePoint* _recievePointController = nullptr;
    IPassageResourceReleasePoint* _releasePointController = nullptr;
    TransportResourcesPlaceController* _resourcesPlaceController = nullptr;
    PassageTransportUpgradesData* _capacityUpgrade = nullptr;
    TransportComponent* _transportController = nullptr;
    TransportDurationsComponent* _transportDurationsComponent = nullptr;
    ActivePassageComponent* _activePassageComponent = nullptr;
    int _capacity = 0;

private:
    void Capacity_OnUpgraded(PassageTransportUpgradesData* data);
    void UpdateCapacity();
    void OnRecieveItem();
    void OnReleaseItem();

    int _loadedCount = 0;
    // What the running load may still take; items past it are refused.
    int _toRecieve = 0;
    bool _refusalLogged = false;
    long long _recievedTotal = 0;
    long long _releasedTotal = 0;
    long long _refusedTotal = 0;
    bool _isInitialized = false;
};

// Relays a vehicle's trip cycle to whatever body is shown: boarding, hand-over, leaving,
// arriving and speed-up reach the body's animation set. It listens from the start whether or
// not a body is there yet, so the order in which the vehicle's components initialise does not
// matter.
#pragma once

#include "platform/component.h"
#include "transport/TransportContracts.h"

class ITransportAnimations;
class TransportComponent;

class TransportAnimationsController : public platform::Component, public ITransportComponent {
public:
    void Initialize() override;
    void Deinitialize() override;
    ITransportAnimations* CurrentFerryAnimations() const { return _currentFerryAnimations; }

    void OnDestroy() override { Deinitialize(); }

protected:
    // The time-scale variant leaves the movement's speed-up to its animations' own provider.
    virtual bool FollowsMovementTimeScale() const { return true; }

private:
    void TakeBody(TransportBody* body);
    void OnItemRecieve();
    void OnItemReleased(const bool& isLast);
    void OnTapped();
    void OnMovementStarted();
    void OnMovementFinished();
    void OnMovementTimeScaleChanged(const float& scale);
    void OnCurrentBodyChanged(TransportBody* const& body);

    ITransportAnimations* _currentFerryAnimations = nullptr;
    TransportComponent* _ferry = nullptr;
    ITransportRecieverController* _iFerryPeopleReciever = nullptr;
    ITransportMovement* _iFerryMovement = nullptr;
    bool _isSubscribed = false;
    bool _hasAppeared = false;
};

class TransportTimeScaleAnimationsController : public TransportAnimationsController {
protected:
    bool FollowsMovementTimeScale() const override { return false; }
};

// Relays a vehicle's leaving, arriving and taps to the effects of whatever body is shown; each
// body's effects are set up once, whether the body came before or after this component.
#pragma once

#include "platform/component.h"
#include "transport/TransportContracts.h"

#include <vector>

class ITransportFxSystem;
class TransportComponent;

class FerryFxController : public platform::Component, public ITransportComponent {
public:
    void Initialize() override;
    void Deinitialize() override;
    ITransportFxSystem* CurrentFxSystem() const { return _ferryFxSystem; }

    void OnDestroy() override { Deinitialize(); }

private:
    void TakeBody(TransportBody* body);
    void OnMovementStarted();
    void OnMovementFinished();
    void OnTapped();
    void OnCurrentBodyChanged(TransportBody* const& body);

    ITransportFxSystem* _ferryFxSystem = nullptr;
    ITransportMovement* _ferryMovement = nullptr;
    TransportComponent* _ferry = nullptr;
    bool _isMoving = false;
    bool _isSubscribed = false;
    // Effects already set up (a body swap back and forth must not set one up twice).
    std::vector<const ITransportFxSystem*> _initialized;
};

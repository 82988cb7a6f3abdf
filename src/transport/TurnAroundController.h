// A vehicle's turn-about on the spot. The trip cycle never asks for one; callers that do get
// their callback at once.
#pragma once

#include "platform/component.h"
#include "transport/TransportContracts.h"

class TurnAroundController : public platform::Component,
                             public ITransportComponent,
                             public ITransportTurnAround {
public:
    void Initialize() override {}
    void Deinitialize() override {}
    void TurnAround(platform::Vector3, TransportCallback onComplete) override {
        if (onComplete) onComplete();
    }

    float _duration = 0.0f;
};

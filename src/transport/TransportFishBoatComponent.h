// A fishing boat: it starts fishing as it leaves (the catch is taken while travelling), sails out
// to its pier and back again, then lands the catch.
#pragma once

#include "transport/SinglePierTransportComponent.h"

class TransportFishBoatComponent : public SinglePierTransportComponent {
public:
    void MoveCircle() override;

protected:
    void OnOutboundDone();
    void OnReturned();
    void OnUnloaded();
};

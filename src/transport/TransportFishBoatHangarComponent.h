// A fishing boat served by a hangar: it sails out, loads at its pier and waits for the load, then
// sails back and unloads.
#pragma once

#include "transport/TransportFishBoatComponent.h"

class TransportFishBoatHangarComponent : public TransportFishBoatComponent {
public:
    void MoveCircle() override;

private:
    void OnArrived();
};

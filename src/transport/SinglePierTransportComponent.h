// Shared ground of the vehicle kinds that run out to one pier of their own and back: the pier
// set is found by the vehicle's id, and the two legs of a pass both target that pier (the
// movement controller tells the outbound leg from the return leg).
#pragma once

#include "transport/TransportComponent.h"

class SinglePierTransportComponent : public TransportComponent {
public:
    void SetPierces() override;

protected:
    // The first pier of the set; logs once and returns null when the set is empty, so the
    // vehicle stays idle instead of driving to nowhere.
    Pier* FirstPier();

    bool _reportedNoPier = false;
};

// A future-town car: it reserves its load before setting out, flies to its pier, loads, flies
// back and unloads.
#pragma once

#include "transport/SinglePierTransportComponent.h"

class TransportFutureCarComponent : public SinglePierTransportComponent {
public:
    void MoveCircle() override;

private:
    void OnArrived();
    void OnLoaded();
    void OnReturned();
    void OnUnloaded();
};

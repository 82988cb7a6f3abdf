// A moon shuttle: out to its own pier, load, back, unload; no reservation ahead of arrival.
#pragma once

#include "transport/SinglePierTransportComponent.h"

class TransportMoonPierComponent : public SinglePierTransportComponent {
public:
    void MoveCircle() override;

private:
    void OnArrived();
    void OnLoaded();
    void OnReturned();
    void OnUnloaded();
};

// The hangar boat's pass: out, load, back, unload.
#include "transport/TransportFishBoatHangarComponent.h"

void TransportFishBoatHangarComponent::MoveCircle() {
    _targetPier = FirstPier();
    if (_targetPier == nullptr) return;
    MoveToPier(_targetPier, [this] { OnArrived(); });
}

void TransportFishBoatHangarComponent::OnArrived() {
    Recieve([this] { OnOutboundDone(); });
}

// The fishing boat's pass: fish under way, out, back, land the catch.
#include "transport/TransportFishBoatComponent.h"

void TransportFishBoatComponent::MoveCircle() {
    _targetPier = FirstPier();
    if (_targetPier == nullptr) return;
    Recieve(nullptr);
    MoveToPier(_targetPier, [this] { OnOutboundDone(); });
}

void TransportFishBoatComponent::OnOutboundDone() {
    MoveToPier(_targetPier, [this] { OnReturned(); });
}

void TransportFishBoatComponent::OnReturned() {
    CountUnloadBegun();
    Release([this] { OnUnloaded(); });
}

void TransportFishBoatComponent::OnUnloaded() {
    CountUnloadFinished();
    MoveCircle();
}

// The moon shuttle's pass: out, load, back, unload.
#include "transport/TransportMoonPierComponent.h"

// Loops through callbacks, each step passing on the next, until FirstPier returns null. Both legs
// name the same pier; the movement controller decides which way each one goes.
void TransportMoonPierComponent::MoveCircle() {
    _targetPier = FirstPier();
    if (_targetPier == nullptr) return;
    MoveToPier(_targetPier, [this] { OnArrived(); });
}

void TransportMoonPierComponent::OnArrived() {
    Recieve([this] { OnLoaded(); });
}

void TransportMoonPierComponent::OnLoaded() {
    MoveToPier(_targetPier, [this] { OnReturned(); });
}

void TransportMoonPierComponent::OnReturned() {
    CountUnloadBegun();
    Release([this] { OnUnloaded(); });
}

void TransportMoonPierComponent::OnUnloaded() {
    CountUnloadFinished();
    MoveCircle();
}

// The future car's pass: reserve, out, load, back, unload.
#include "transport/TransportFutureCarComponent.h"

// Runs the pass as a chain of callbacks: each MoveToPier, Recieve or Release call is handed the
// next step, and OnUnloaded calls MoveCircle again. The chain stops when FirstPier returns null.
void TransportFutureCarComponent::MoveCircle() {
    _targetPier = FirstPier();
    if (_targetPier == nullptr) return;
    Request();
    MoveToPier(_targetPier, [this] { OnArrived(); });
}

void TransportFutureCarComponent::OnArrived() {
    Recieve([this] { OnLoaded(); });
}

void TransportFutureCarComponent::OnLoaded() {
    MoveToPier(_targetPier, [this] { OnReturned(); });
}

void TransportFutureCarComponent::OnReturned() {
    CountUnloadBegun();
    Release([this] { OnUnloaded(); });
}

void TransportFutureCarComponent::OnUnloaded() {
    CountUnloadFinished();
    MoveCircle();
}

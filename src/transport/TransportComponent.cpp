// Vehicle set-up, pier lookup and the trip cycle. Every step starts in the frame in which the
// previous one reports completion; components report completion from their own frame update,
// never from inside the call that started the step, so a cycle cannot spin within one frame.
#include "transport/TransportComponent.h"

#include "platform/log.h"
#include "platform/object.h"
#include "transport/ActivePassageComponent.h"
#include "transport/Pier.h"

// Gathers the vehicle's sibling components and piers, then runs the trip as a chain of callbacks:
// each finished move or load step starts the next one, and the end of unloading starts the cycle
// again. Moves go to the movement component and load steps to the receiver, while this class keeps
// the target pier and trip counters. Initialize must run first, since it finds both components.
void TransportComponent::SetNextTransport(ITransport* next) {
    _nextTransport = next;
    OnNextTransportChanged.Raise(next);
}

void TransportComponent::SetFerryBody(TransportBody* body) {
    // Setting the same body again raises no event.
    if (body == _currentFerryBody) return;
    _currentFerryBody = body;
    OnCurrentBodyChanged.Raise(body);
}

void TransportComponent::Initialize(TransportDataController* transportData) {
    _transportData = transportData;
    _components.clear();
    for (const auto& c : gameObject().components()) {
        if (auto* tc = dynamic_cast<ITransportComponent*>(c.get())) _components.push_back(tc);
    }
    _movement = gameObject().GetComponent<ITransportMovement>();
    _reciever = gameObject().GetComponent<ITransportRecieverController>();
    SetPierces();
    // Runs after the data, movement, receiver and piers are set, because components may read them
    // through this vehicle; the body controller reads TransportData() and calls SetFerryBody from
    // here.
    for (ITransportComponent* c : _components) c->Initialize();
    // Set before the check below, so an idle vehicle still has its components deinitialized on
    // destruction.
    _isInitialized = true;
    if (_movement == nullptr || _reciever == nullptr) {
        platform::Log::Errorf("transport", "vehicle '{}' lacks a {}; it stays idle", name(),
                              _movement == nullptr ? "movement controller" : "receiver");
        return;
    }
    MoveCircle();
}

void TransportComponent::SetPierces() {
    auto* passage = ActivePassageComponent::FindAbove<ActivePassageComponent>(transform());
    if (passage == nullptr) return;
    if (const PiersInfo* info = passage->FindPiersInfo(_transportType)) _pierces = info->Piers;
}

Pier* TransportComponent::FirstPierOfType(int pierType) const {
    for (Pier* p : _pierces) {
        if (p != nullptr && static_cast<int>(p->CurrentPierType()) == pierType) return p;
    }
    return nullptr;
}

void TransportComponent::MoveCircle() {
    _targetPier = FirstPierOfType(static_cast<int>(Pier::PierType::Recieve));
    // The target is already the coming stop when the receiver gets the request.
    Request();
    MoveToPier(_targetPier, [this] { OnArrivedAtRecievePier(); });
}

void TransportComponent::OnArrivedAtRecievePier() {
    Recieve([this] { OnLoaded(); });
}

void TransportComponent::OnLoaded() {
    _targetPier = FirstPierOfType(static_cast<int>(Pier::PierType::Release));
    MoveToPier(_targetPier, [this] { OnArrivedAtReleasePier(); });
}

void TransportComponent::OnArrivedAtReleasePier() {
    // Counted before unloading starts: during the first unloading TripIndex is 1 and
    // CompletedTrips 0, and afterwards both are 1.
    ++_tripIndex;
    Release([this] { OnUnloaded(); });
}

void TransportComponent::OnUnloaded() {
    ++_completedTrips;
    MoveCircle();
}

void TransportComponent::MoveToPier(Pier* targetPier, TransportCallback onComplete) {
    _targetPier = targetPier;
    // Without movement the callback is dropped, so the chain ends here with the target still
    // recorded.
    if (_movement == nullptr) return;
    _movement->SetTarget(targetPier);
    _movement->Move(std::move(onComplete));
}

void TransportComponent::Request() {
    if (_reciever != nullptr) _reciever->Request();
}

void TransportComponent::Recieve(TransportCallback onComplete) {
    if (_reciever != nullptr) _reciever->Recieve(std::move(onComplete));
}

void TransportComponent::Release(TransportCallback onComplete) {
    if (_reciever != nullptr) _reciever->Release(std::move(onComplete));
}

void TransportComponent::OnDestroy() {
    if (!_isInitialized) return;
    _isInitialized = false;
    for (ITransportComponent* c : _components) c->Deinitialize();
    _components.clear();
}

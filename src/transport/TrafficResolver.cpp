// Watching the passage's path vehicles for a ring that blocks itself.
#include "transport/TrafficResolver.h"

#include "transport/ActivePassageComponent.h"
#include "transport/TransportBezierMovementController.h"
#include "transport/TransportComponent.h"

// Collects the passage's path movement controllers and, once per frame, lets the first live one
// through when every live one reports that it cannot move. OnEnable takes the vehicles already
// present and then listens for new ones, and both routes go through Add. Tick reads
// _isMovingAvailable from the controllers and answers through _isResolvedMoving, while _isResolved
// remembers that a release is in force.
void TrafficResolver::OnEnable() {
    _baseLogic = ActivePassageComponent::FindAbove<ActivePassageComponent>(transform());
    if (_baseLogic == nullptr) return;
    for (TransportComponent* t : _baseLogic->Transports()) Add(t);
    // Removing first keeps a single subscription if OnEnable runs twice.
    _baseLogic->OnTransportCreated.Remove(this, &TrafficResolver::OnTransportCreated);
    _baseLogic->OnTransportCreated.Add(this, &TrafficResolver::OnTransportCreated);
}

void TrafficResolver::OnDisable() {
    if (_baseLogic != nullptr) {
        _baseLogic->OnTransportCreated.Remove(this, &TrafficResolver::OnTransportCreated);
    }
    _controllers.clear();
    _isResolved = false;
}

void TrafficResolver::OnTransportCreated(TransportComponent* const& created) {
    Add(created);
}

void TrafficResolver::Add(TransportComponent* transport) {
    if (transport == nullptr) return;
    if (auto* c = transport->GetComponent<TransportBezierMovementController>()) {
        for (const auto& held : _controllers)
            if (held.Get() == c) return;
        _controllers.emplace_back(c);
    }
}

void TrafficResolver::Update() {
    Tick();
}

void TrafficResolver::Tick() {
    std::size_t alive = 0;
    std::size_t blocked = 0;
    TransportBezierMovementController* first = nullptr;
    for (const auto& ref : _controllers) {
        TransportBezierMovementController* c = ref.Get();
        if (c == nullptr) continue;
        if (first == nullptr) first = c;
        ++alive;
        if (!c->_isMovingAvailable) ++blocked;
    }
    if (alive == 0) return;
    // With three live controllers, three blocked ones start a release. The next Tick takes the
    // other branch and clears it even if all three are still blocked, so a lasting jam counts one
    // release per two frames.
    if (blocked == alive && !_isResolved) {
        _isResolved = true;
        ++_releaseCount;
        first->_isResolvedMoving = true;
    } else if (_isResolved) {
        _isResolved = false;
        for (const auto& ref : _controllers)
            if (TransportBezierMovementController* c = ref.Get()) c->_isResolvedMoving = false;
    }
}

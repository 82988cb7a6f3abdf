// Vehicle creation into the ring of its kind, and passage activation.
#include "transport/ActivePassageComponent.h"

#include "passages/FerriesUpgradeSettings.h"
#include "platform/object.h"
#include "transport/TransportComponent.h"

// Turns a prefab into a vehicle linked with the others of its transport type, and keeps the list
// which that linking reads. Links are set before the vehicle is initialised, and listeners hear of
// it last, once it is listed and initialised. Lookups that match nothing return null, so callers
// have to test the result. Activation is a one-way latch.
PassageTransportUpgradesData* ActivePassageComponent::GeneralUpgrade(const std::string& id) const {
    if (id == FerryUpgradeIds::CAPACITY) return _links.Capacity;
    if (id == FerryUpgradeIds::DURATION) return _links.Duration;
    if (id == FerryUpgradeIds::INCOME) return _links.Income;
    return nullptr;
}

// The first entry of a type wins. The pointer leads into PiersInfos, so adding or removing entries
// can invalidate it.
const PiersInfo* ActivePassageComponent::FindPiersInfo(TransportType type) const {
    for (const PiersInfo& info : PiersInfos) {
        if (info.TransportType == type) return &info;
    }
    return nullptr;
}

TransportComponent* ActivePassageComponent::CreateTransport(const platform::Template& prefab,
                                                            TransportDataController* data) {
    platform::GameObject* object = platform::Instantiate(prefab, &transform());
    if (object == nullptr) return nullptr;
    auto* transport = object->GetComponent<TransportComponent>();
    if (transport == nullptr) {
        platform::GameObject::Destroy(object);
        return nullptr;
    }
    // Same-kind vehicles in creation order: the first follows the newcomer, the newcomer
    // follows the newest, so every vehicle follows the one created just before it.
    TransportComponent* first = nullptr;
    TransportComponent* newest = nullptr;
    for (TransportComponent* t : _transports) {
        if (t->GetTransportType() != transport->GetTransportType()) continue;
        if (first == nullptr) first = t;
        newest = t;
    }
    // With A alone, a new B gives A follows B and B follows A. A third vehicle C gives A follows C
    // and C follows B, while B still follows A. The first of its kind gets no link here.
    if (first != nullptr) {
        first->SetNextTransport(transport);
        transport->SetNextTransport(newest);
    }
    // Added only after the search, so the newcomer cannot be picked as its own leader.
    _transports.push_back(transport);
    transport->Initialize(data);
    OnTransportCreated.Raise(transport);
    return transport;
}

void ActivePassageComponent::Activate() {
    if (_isActivated) return;
    // Set before the event, so a listener that calls Activate again returns at once.
    _isActivated = true;
    OnActivated.Raise();
}

platform::Vector3 ActivePassageComponent::PassagePosition() const {
    return transform().position();
}

void ActivePassageComponent::OnDestroy() {
    _transports.clear();
}

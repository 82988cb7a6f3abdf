// Set-up, capacity, and the per-item exchange with the passage's goods points.
#include "transport/TransportResourceRecieverController.h"

#include "passages/FerriesUpgradeSettings.h"
#include "passages/PassageTransportUpgradesData.h"
#include "platform/log.h"
#include "platform/object.h"
#include "points/PassageResourceController.h"
#include "transport/ActivePassageComponent.h"
#include "transport/TransportBody.h"
#include "transport/TransportComponent.h"
#include "transport/TransportDurationsComponent.h"
#include "transport/TransportResourcesPlaceController.h"

#include <cmath>

// Carries a goods load from the passage's receiving point to its releasing point and reports each
// item on the way. Initialize finds the passage, the points and the body's cargo places, then
// sizes the load from the capacity upgrade. On a trip, Request lets the point prepare, Recieve
// starts the loading and Release starts the delivery, with the points calling back once per item.
// The receiver's own _loadedCount and the count of the cargo places move together on these
// callbacks. The flag sent with OnItemReleased tells listeners when the load is empty.
void TransportResourceRecieverController::Initialize() {
    _activePassageComponent =
        ActivePassageComponent::FindAbove<ActivePassageComponent>(transform());
    _transportDurationsComponent = GetComponent<TransportDurationsComponent>();
    _transportController = GetComponent<TransportComponent>();
    if (_transportController != nullptr) {
        _transportController->OnCurrentBodyChanged.Add(
            this, &TransportResourceRecieverController::OnBodyChanged);
    }
    // Needs the passage and the transport found above, as it looks up the points and the body
    // through them.
    InitializeInternal();
    if (_activePassageComponent != nullptr) {
        _capacityUpgrade = _activePassageComponent->GeneralUpgrade(FerryUpgradeIds::CAPACITY);
    }
    if (_capacityUpgrade != nullptr) {
        _capacityUpgrade->OnUpgraded.Add(this,
                                         &TransportResourceRecieverController::Capacity_OnUpgraded);
    } else {
        platform::Log::Errorf("transport",
                              "goods vehicle '{}': passage has no \"upgrade_capacity\"", name());
    }
    // Must come before the cargo places are initialized, because they are given the resulting
    // capacity.
    UpdateCapacity();
    if (_resourcesPlaceController != nullptr) _resourcesPlaceController->Initialize(_capacity);
    _isInitialized = true;
}

// The places of the current body come first, and a search of the vehicle's children is the
// fallback. A missing point is logged and leaves its pointer null, which makes Recieve or Release
// complete at once.
void TransportResourceRecieverController::InitializeInternal() {
    PassageResourceController* points =
        _activePassageComponent ? _activePassageComponent->gameObject()
                                      .GetComponentInChildren<PassageResourceController>(true)
                                : nullptr;
    if (_transportController != nullptr && _transportController->FerryBody() != nullptr) {
        _resourcesPlaceController = dynamic_cast<TransportResourcesPlaceController*>(
            _transportController->FerryBody()->TransportPlacesController());
    }
    if (_resourcesPlaceController == nullptr) {
        _resourcesPlaceController =
            gameObject().GetComponentInChildren<TransportResourcesPlaceController>(true);
    }
    if (points != nullptr) {
        _recievePointController = points->GetRecievePoint(_resourcePointType);
        _releasePointController = points->GetReleasePoint(_resourcePointType);
    }
    if (_recievePointController == nullptr || _releasePointController == nullptr) {
        platform::Log::Errorf(
            "transport", "goods vehicle '{}': passage '{}' lacks a {} point of type {}", name(),
            _activePassageComponent ? _activePassageComponent->PassageId() : "",
            _recievePointController == nullptr ? "receiving" : "releasing",
            static_cast<int>(_resourcePointType));
    }
}

void TransportResourceRecieverController::Deinitialize() {
    // Also reached from OnDestroy, so the flag lets the handlers be removed once and makes later
    // calls do nothing.
    if (!_isInitialized) return;
    _isInitialized = false;
    if (_capacityUpgrade != nullptr) {
        _capacityUpgrade->OnUpgraded.Remove(
            this, &TransportResourceRecieverController::Capacity_OnUpgraded);
    }
    if (_transportController != nullptr) {
        _transportController->OnCurrentBodyChanged.Remove(
            this, &TransportResourceRecieverController::OnBodyChanged);
    }
}

// Both factors are cut to whole numbers before they are multiplied: a value of 12.9 and a
// multiplier of 2.5 give 12 × 2 = 24, not 32. Without an upgrade the capacity keeps its previous
// value, which is 0 at the start, and a negative result becomes 0.
void TransportResourceRecieverController::UpdateCapacity() {
    if (_capacityUpgrade == nullptr) return;
    _capacity = static_cast<int>(std::trunc(_capacityUpgrade->Value()));
    if (_transportDurationsComponent != nullptr) {
        _capacity *= static_cast<int>(std::trunc(_transportDurationsComponent->IncomeMultiplier()));
    }
    if (_capacity < 0) _capacity = 0;
}

void TransportResourceRecieverController::Capacity_OnUpgraded(PassageTransportUpgradesData* data) {
    (void)data;
    // The running load was sized when it started; only the next one takes the new value.
    UpdateCapacity();
}

// Announces the load ahead of Recieve and changes no count here. Without a point or a transport it
// does nothing, and Recieve then completes without loading.
void TransportResourceRecieverController::Request() {
    if (_recievePointController != nullptr && _transportController != nullptr) {
        _recievePointController->Prepare(_transportController->Transport(), _capacity);
    }
}

void TransportResourceRecieverController::Recieve(TransportCallback onComplete) {
    if (_recievePointController == nullptr || _transportController == nullptr) {
        // No point to load from: the vehicle goes on empty rather than waiting for ever.
        if (onComplete) onComplete();
        return;
    }
    // The places need the load size before the first item arrives, since the number of pieces
    // shown is scaled to it.
    if (_resourcesPlaceController != nullptr)
        _resourcesPlaceController->PrepareToRecieve(_capacity);
    // The allowance is a copy, so an upgrade during loading does not change the running load. It
    // is set before the point is called, because a point may hand over items within that very
    // call.
    _toRecieve = _capacity;
    _refusalLogged = false;
    _recievePointController->Recieve(
        _transportController->Transport(), _capacity, [this] { OnRecieveItem(); },
        std::move(onComplete));
}

void TransportResourceRecieverController::OnRecieveItem() {
    // A point handing over past the load would put goods on board that were never paid for
    // and price them at the far pier.
    if (_toRecieve <= 0) {
        // With a load of 3, a fourth hand-over is counted here and changes nothing on board. The
        // error is logged once per load, as Recieve clears the flag, while the total counts each
        // refusal.
        ++_refusedTotal;
        if (!_refusalLogged) {
            _refusalLogged = true;
            platform::Log::Errorf("transport",
                                  "goods vehicle '{}': receiving point handed over more items "
                                  "than the load of {}; refused",
                                  name(), _capacity);
        }
        return;
    }
    --_toRecieve;
    ++_recievedTotal;
    ++_loadedCount;
    if (_resourcesPlaceController != nullptr) _resourcesPlaceController->Recieve();
    // Raised after the counts and the places are updated, so listeners see the new item as already
    // on board.
    OnItemRecieve.Raise();
}

void TransportResourceRecieverController::Release(TransportCallback onComplete) {
    if (_releasePointController == nullptr || _transportController == nullptr) {
        if (onComplete) onComplete();
        return;
    }
    // The cargo places decide how much is delivered when the body has them, and the receiver's own
    // count stands in otherwise.
    const int count = _resourcesPlaceController != nullptr
                          ? _resourcesPlaceController->CurrentCount()
                          : _loadedCount;
    _releasePointController->Release(
        _transportController->Transport(), count, [this] { OnReleaseItem(); },
        std::move(onComplete));
}

void TransportResourceRecieverController::OnReleaseItem() {
    // A point calling back past the load would price goods that were never on board.
    if (_loadedCount <= 0) {
        platform::Log::Errorf("transport",
                              "goods vehicle '{}': release point delivered more "
                              "items than were on board",
                              name());
        return;
    }
    ++_releasedTotal;
    // The item must leave the counts before the last-item check. With 2 on board, the first call
    // leaves 1 and raises false, and the second leaves 0 and raises true, on which the trip income
    // closes its label.
    OnReleaseItemInternal();
    OnItemReleased.Raise(CheckIsLastItemReleased());
}

// _loadedCount is private, so an override has to call this version to lower it. Otherwise the
// guard in OnReleaseItem would keep letting calls through after the load has run out.
void TransportResourceRecieverController::OnReleaseItemInternal() {
    --_loadedCount;
    if (_resourcesPlaceController != nullptr) _resourcesPlaceController->Release();
}

bool TransportResourceRecieverController::CheckIsLastItemReleased() const {
    // Uses the same source as the count given to the point in Release, so the end of the load is
    // judged by the number that was asked for.
    return _resourcesPlaceController != nullptr ? _resourcesPlaceController->CurrentCount() == 0
                                                : _loadedCount == 0;
}

// Unlike the set-up, this does not search the vehicle's children: a body without goods places, or
// no body, leaves the pointer null and the receiver goes on with _loadedCount alone.
void TransportResourceRecieverController::OnBodyChanged(TransportBody* body) {
    _resourcesPlaceController =
        body ? dynamic_cast<TransportResourcesPlaceController*>(body->TransportPlacesController())
             : nullptr;
}

// Stage lookup, the delayed body swap and its cancellation.
#include "transport/TransportBodyController.h"

#include "passages/FerriesUpgradeSettings.h"
#include "passages/PassageTransportUpgradesData.h"
#include "passages/TransportDataController.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/object_template.h"
#include "platform/time.h"
#include "transport/ActivePassageComponent.h"
#include "transport/TransportBody.h"
#include "transport/TransportComponent.h"

#include <cmath>

// Subscribes to the vehicle's level and the passage's capacity upgrade, and turns each level
// change into a choice of body template. The first body is shown at once; a later one is built
// hidden, waits as the pending body while Update counts the delay, then takes over the load before
// the old body is destroyed. A capacity change is only stored, and reaches a body's places at the
// next swap. Deinitialize undoes the subscriptions and drops a pending body.
void TransportBodyController::Initialize() {
    _passage = ActivePassageComponent::FindAbove<ActivePassageComponent>(transform());
    _transport = GetComponent<TransportComponent>();
    if (_bodyParentTransform == nullptr) _bodyParentTransform = &transform();
    if (_passage != nullptr) _capacityUpgrade = _passage->GeneralUpgrade(FerryUpgradeIds::CAPACITY);
    if (_capacityUpgrade != nullptr) {
        _capacityUpgrade->OnUpgraded.Add(this, &TransportBodyController::OnCapacityUpgraded);
    }
    if (_transport != nullptr && _transport->TransportData() != nullptr) {
        _transport->TransportData()->OnUpgraded.Add(this,
                                                    &TransportBodyController::OnTransportUpgraded);
    }
    _isInitialized = true;
    // The events report only later changes, so the present capacity and level are read once here.
    CheckCapacity();
    CheckBody();
}

void TransportBodyController::Deinitialize() {
    // Reached both from the vehicle's OnDestroy and from this component's own; whichever comes
    // second finds the flag cleared and does nothing.
    if (!_isInitialized) return;
    _isInitialized = false;
    if (_capacityUpgrade != nullptr) {
        _capacityUpgrade->OnUpgraded.Remove(this, &TransportBodyController::OnCapacityUpgraded);
    }
    if (_transport != nullptr && _transport->TransportData() != nullptr) {
        _transport->TransportData()->OnUpgraded.Remove(
            this, &TransportBodyController::OnTransportUpgraded);
    }
    // A pending swap dies with the vehicle: its hidden body goes too.
    if (_pendingBody != nullptr && _pendingBody->IsAlive()) {
        platform::GameObject::Destroy(&_pendingBody->gameObject());
    }
    _pendingBody = nullptr;
    _pendingBodyPrefab = nullptr;
}

void TransportBodyController::OnCapacityUpgraded(PassageTransportUpgradesData* data) {
    (void)data;
    CheckCapacity();
}

void TransportBodyController::OnTransportUpgraded(TransportDataController* data) {
    (void)data;
    CheckBody();
}

void TransportBodyController::CheckCapacity() {
    if (_capacityUpgrade != nullptr) {
        // The fraction is dropped, so 7.9 gives 7 places.
        _currentCapacity = static_cast<int>(std::trunc(_capacityUpgrade->Value()));
    }
}

const platform::Template* TransportBodyController::BodyForLevel(int level, int* stageLevel) const {
    const platform::Template* found = nullptr;
    int foundLevel = -1;
    for (const auto& [stage, prefab] : _bodies) {
        // Relies on stage order: the last reached stage wins, and the first entry serves levels
        // below every stage. With stages 1, 10 and 25, level 12 gives 10 and level 0 gives 1.
        if (stage <= level || found == nullptr) {
            found = prefab;
            foundLevel = stage;
        }
    }
    if (stageLevel != nullptr) *stageLevel = foundLevel;
    return found;
}

TransportBody* TransportBodyController::BuildBody(const platform::Template& prefab, bool visible) {
    platform::GameObject* object = platform::Instantiate(prefab, _bodyParentTransform);
    if (object == nullptr) return nullptr;
    object->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    object->transform().SetLocalRotation(platform::QUATERNION_IDENTITY);
    auto* body = object->GetComponent<TransportBody>();
    if (body == nullptr) {
        platform::Log::Errorf("transport", "body template '{}' has no TransportBody",
                              prefab.name());
        platform::GameObject::Destroy(object);
        return nullptr;
    }
    if (!visible) object->SetActive(false);
    return body;
}

void TransportBodyController::CheckBody() {
    const int level = _transport && _transport->TransportData()
                          ? _transport->TransportData()->Transport.Level
                          : 1;
    int stageLevel = -1;
    const platform::Template* prefab = BodyForLevel(level, &stageLevel);
    if (prefab == nullptr) return;
    // Counts when the stage changes, not when the body is swapped, so two changes within one delay
    // count twice; the first body counts nothing.
    if (_transportBody != nullptr && stageLevel != _currentStageLevel) ++_improveEffectsPlayed;
    _currentStageLevel = stageLevel;
    // Compare with what the vehicle will show once a pending swap has run.
    const platform::Template* shownOrPending =
        _pendingBodyPrefab != nullptr ? _pendingBodyPrefab : _currentBodyPrefab;
    if (prefab == shownOrPending) return;
    if (_transportBody == nullptr) {
        _transportBody = BuildBody(*prefab, true);
        _currentBodyPrefab = prefab;
        if (_transport != nullptr) _transport->SetFerryBody(_transportBody);
        return;
    }
    // A hidden body for another stage is outdated. Going from A to B and then to C within the
    // delay drops B and starts the full wait again for C.
    if (_pendingBody != nullptr) {
        platform::GameObject::Destroy(&_pendingBody->gameObject());
        _pendingBody = nullptr;
        _pendingBodyPrefab = nullptr;
    }
    // Returning to the shown stage only needed the pending body dropped.
    if (prefab == _currentBodyPrefab) return;
    _pendingBody = BuildBody(*prefab, false);
    // After a failed build both pending fields stay null: the old body remains, and the next level
    // event tries again.
    _pendingBodyPrefab = _pendingBody ? prefab : nullptr;
    _pendingTime = 0.0f;
}

void TransportBodyController::Update() {
    if (_pendingBody == nullptr) return;
    _pendingTime += platform::Time::deltaTime();
    if (_pendingTime >= SWAP_DELAY) RunPendingSwap();
}

void TransportBodyController::RunPendingSwap() {
    TransportBody* next = _pendingBody;
    const platform::Template* nextPrefab = _pendingBodyPrefab;
    // Cleared first, because SetFerryBody below raises an event whose listeners should find no
    // swap pending.
    _pendingBody = nullptr;
    _pendingBodyPrefab = nullptr;
    TransportBody* old = _transportBody;
    next->gameObject().SetActive(true);
    SwapBodies(old ? old->TransportPlacesController() : nullptr, next->TransportPlacesController());
    _currentBodyPrefab = nextPrefab;
    _transportBody = next;
    if (_transport != nullptr) _transport->SetFerryBody(next);
    // Destroyed last: its places have handed over their load and listeners have been told of the
    // new body.
    if (old != nullptr) platform::GameObject::Destroy(&old->gameObject());
}

void TransportBodyController::SwapBodies(ITransportPlaceController* oldPlaces,
                                         ITransportPlaceController* newPlaces) {
    if (newPlaces == nullptr) return;
    // Places are sized before the load moves in.
    newPlaces->Initialize(_currentCapacity);
    if (oldPlaces != nullptr) newPlaces->Swap(*oldPlaces);
}

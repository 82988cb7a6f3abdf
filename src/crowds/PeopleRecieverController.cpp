// Set-up, re-initialisation on capacity and body changes, and event forwarding.
#include "crowds/PeopleRecieverController.h"

#include "crowds/CrowdController.h"
#include "crowds/PeopleReciever.h"
#include "passages/FerriesUpgradeSettings.h"
#include "passages/PassageTransportUpgradesData.h"
#include "platform/log.h"
#include "platform/object.h"
#include "transport/ActivePassageComponent.h"
#include "transport/TransportBody.h"
#include "transport/TransportComponent.h"
#include "transport/TransportPassengersPlacesController.h"

#include <cmath>

// Connects a vehicle's people receiver to its surroundings: the passage supplies the crowd and the
// capacity upgrade, and the vehicle body supplies the seats. Initialize looks these up, subscribes
// to upgrade, body and passenger events, then passes the results to the receiver through
// InitializeReciever, which the upgrade and body handlers call again after a change. Request,
// Recieve and Release pass straight through to the receiver, while its passenger events come back
// out as item events. Deinitialize undoes the subscriptions.
void PeopleRecieverController::Initialize() {
    _peopleReciever = GetComponent<PeopleReciever>();
    _passage = ActivePassageComponent::FindAbove<ActivePassageComponent>(transform());
    _ferry = GetComponent<TransportComponent>();
    if (_passage != nullptr) {
        _capacityUpgrade = _passage->GeneralUpgrade(FerryUpgradeIds::CAPACITY);
        _crowd = _passage->gameObject().GetComponentInChildren<CrowdController>(true);
    }
    // Replaces the member's default of 10 and reaches the receiver through InitializeReciever.
    _takePeopleDuration = 1.5;
    if (_capacityUpgrade != nullptr) {
        // Fractions are cut toward zero, so 7.9 gives 7 places. Without the upgrade line the
        // default of 5 stays and set-up goes on.
        _capacity = static_cast<int>(std::trunc(_capacityUpgrade->Value()));
    } else {
        platform::Log::Errorf("crowd", "'{}': passage has no \"upgrade_capacity\" line", name());
    }
    if (_ferry != nullptr && _ferry->FerryBody() != nullptr) {
        _passengersPlacesController = dynamic_cast<TransportPassengersPlacesController*>(
            _ferry->FerryBody()->TransportPlacesController());
    }
    // The current body's seats win; the vehicle's own hierarchy is searched only when the body
    // gives none or its controller is of another type.
    if (_passengersPlacesController == nullptr) {
        _passengersPlacesController =
            gameObject().GetComponentInChildren<TransportPassengersPlacesController>(true);
    }
    if (_passengersPlacesController != nullptr) _passengersPlacesController->Initialize(_capacity);
    if (_capacityUpgrade != nullptr) {
        _capacityUpgrade->OnUpgraded.Add(this, &PeopleRecieverController::OnCapacityUpgraded);
    }
    if (_peopleReciever != nullptr) {
        _peopleReciever->OnPassengerTaken.Add(this, &PeopleRecieverController::OnPassengerTaken);
        _peopleReciever->OnPassengerReleased.Add(this,
                                                 &PeopleRecieverController::OnPassengerReleased);
    } else {
        platform::Log::Errorf("crowd", "vehicle '{}' has no PeopleReciever", name());
    }
    if (_ferry != nullptr) {
        _ferry->OnCurrentBodyChanged.Add(this, &PeopleRecieverController::OnBodyChanged);
    }
    _isInitialized = true;
    InitializeReciever();
}

void PeopleRecieverController::InitializeReciever() {
    if (_peopleReciever == nullptr) return;
    _peopleReciever->Initialize(_crowd, _passengersPlacesController, _takePeopleDuration,
                                _capacity);
}

void PeopleRecieverController::Deinitialize() {
    // The guard lets an explicit call and the one from OnDestroy both happen, with the handlers
    // removed once.
    if (!_isInitialized) return;
    _isInitialized = false;
    if (_capacityUpgrade != nullptr) {
        _capacityUpgrade->OnUpgraded.Remove(this, &PeopleRecieverController::OnCapacityUpgraded);
    }
    if (_peopleReciever != nullptr) {
        _peopleReciever->OnPassengerTaken.Remove(this, &PeopleRecieverController::OnPassengerTaken);
        _peopleReciever->OnPassengerReleased.Remove(this,
                                                    &PeopleRecieverController::OnPassengerReleased);
    }
    if (_ferry != nullptr) {
        _ferry->OnCurrentBodyChanged.Remove(this, &PeopleRecieverController::OnBodyChanged);
    }
}

void PeopleRecieverController::OnCapacityUpgraded(PassageTransportUpgradesData* data) {
    (void)data;
    // The stored upgrade is read rather than the argument; it is set whenever this handler runs,
    // because the handler is added only when the upgrade was found.
    _capacity = static_cast<int>(std::trunc(_capacityUpgrade->Value()));
    if (_passengersPlacesController != nullptr) _passengersPlacesController->UpdateData(_capacity);
    InitializeReciever();
}

void PeopleRecieverController::OnBodyChanged(TransportBody* body) {
    auto* places =
        body ? dynamic_cast<TransportPassengersPlacesController*>(body->TransportPlacesController())
             : nullptr;
    // A null body, or one without passenger places, leaves the current seats in use; the receiver
    // is re-initialised either way.
    if (places != nullptr) _passengersPlacesController = places;
    InitializeReciever();
}

void PeopleRecieverController::Request() {
    if (_peopleReciever != nullptr) _peopleReciever->PeekPeople();
}

void PeopleRecieverController::Recieve(TransportCallback onComplete) {
    // Without a receiver nothing starts and onComplete is not called.
    if (_peopleReciever != nullptr) _peopleReciever->RecievePeople(std::move(onComplete));
}

void PeopleRecieverController::Release(TransportCallback onComplete) {
    if (_peopleReciever != nullptr) _peopleReciever->ReleasePeople(std::move(onComplete));
}

void PeopleRecieverController::OnPassengerTaken() {
    OnItemRecieve.Raise();
}

void PeopleRecieverController::OnPassengerReleased(bool isLast) {
    OnItemReleased.Raise(isLast);
}

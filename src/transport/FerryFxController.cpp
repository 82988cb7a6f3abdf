// Relaying movement to the body's effects.
#include "transport/FerryFxController.h"

#include "platform/object.h"
#include "transport/ITransportFxSystem.h"
#include "transport/TransportBody.h"
#include "transport/TransportComponent.h"

#include <algorithm>

void FerryFxController::Initialize() {
    _ferry = GetComponent<TransportComponent>();
    _ferryMovement = gameObject().GetComponent<ITransportMovement>();
    // A repeated Initialize adds no second set of handlers. Deinitialize clears the flag, so a
    // later Initialize subscribes again.
    if (!_isSubscribed) {
        _isSubscribed = true;
        if (_ferryMovement != nullptr) {
            _ferryMovement->OnMovementStarted.Add(this, &FerryFxController::OnMovementStarted);
            _ferryMovement->OnMovementFinished.Add(this, &FerryFxController::OnMovementFinished);
            _ferryMovement->OnTapped.Add(this, &FerryFxController::OnTapped);
        }
        if (_ferry != nullptr)
            _ferry->OnCurrentBodyChanged.Add(this, &FerryFxController::OnCurrentBodyChanged);
    }
    // The vehicle may already be under way, with its body shown, before the handlers exist, so
    // both are read directly here. The flag must be set before TakeBody, which uses it to decide
    // whether to start the effects.
    _isMoving = _ferryMovement != nullptr && _ferryMovement->IsMoving();
    if (_ferry != nullptr && _ferry->FerryBody() != nullptr) TakeBody(_ferry->FerryBody());
}

void FerryFxController::Deinitialize() {
    // Ends early on a second call, such as OnDestroy after an explicit Deinitialize.
    if (!_isSubscribed) return;
    _isSubscribed = false;
    if (_ferryMovement != nullptr) {
        _ferryMovement->OnMovementStarted.Remove(this, &FerryFxController::OnMovementStarted);
        _ferryMovement->OnMovementFinished.Remove(this, &FerryFxController::OnMovementFinished);
        _ferryMovement->OnTapped.Remove(this, &FerryFxController::OnTapped);
    }
    if (_ferry != nullptr)
        _ferry->OnCurrentBodyChanged.Remove(this, &FerryFxController::OnCurrentBodyChanged);
}

void FerryFxController::TakeBody(TransportBody* body) {
    ITransportFxSystem* next = body ? body->FerryFxSystem() : nullptr;
    // Being handed the set already in use changes nothing, so its running effects are not started
    // over.
    if (next == nullptr || next == _ferryFxSystem) return;
    _ferryFxSystem = next;
    if (std::find(_initialized.begin(), _initialized.end(), next) == _initialized.end()) {
        _initialized.push_back(next);
        next->OnInitialize();
    }
    // A body swapped in mid-leg has missed OnMovementStarted, so its set is told at once.
    if (_isMoving) next->OnMoveStarted();
}

void FerryFxController::OnCurrentBodyChanged(TransportBody* const& body) {
    TakeBody(body);
}

void FerryFxController::OnMovementStarted() {
    // Recorded even while there is no effects set, so that a body arriving later still starts in
    // the right state.
    _isMoving = true;
    if (_ferryFxSystem) _ferryFxSystem->OnMoveStarted();
}

void FerryFxController::OnMovementFinished() {
    _isMoving = false;
    if (_ferryFxSystem) _ferryFxSystem->OnMoveFinished();
}

void FerryFxController::OnTapped() {
    if (_isMoving && _ferryFxSystem) _ferryFxSystem->OnTapped();
}

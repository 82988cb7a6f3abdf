// Relaying the trip cycle to the body's animations.
#include "transport/TransportAnimationsController.h"

#include "platform/object.h"
#include "transport/ITransportAnimations.h"
#include "transport/TransportBody.h"
#include "transport/TransportComponent.h"

// Listens to the vehicle's receiver, movement and body events and passes them on to the animation
// set of the body currently shown. Initialize looks up the three sources, any of which may be
// absent, and subscribes once; TakeBody chooses the set that later events reach. Events that come
// before a set is taken are dropped, apart from a movement still under way, which TakeBody makes
// up for. Deinitialize takes the same handlers off again.
void TransportAnimationsController::Initialize() {
    _ferry = GetComponent<TransportComponent>();
    _iFerryPeopleReciever = gameObject().GetComponent<ITransportRecieverController>();
    _iFerryMovement = gameObject().GetComponent<ITransportMovement>();
    // A repeated Initialize must not add the handlers again, or one event could play its animation
    // twice.
    if (!_isSubscribed) {
        _isSubscribed = true;
        if (_iFerryPeopleReciever != nullptr) {
            _iFerryPeopleReciever->OnItemRecieve.Add(this,
                                                     &TransportAnimationsController::OnItemRecieve);
            _iFerryPeopleReciever->OnItemReleased.Add(
                this, &TransportAnimationsController::OnItemReleased);
        }
        if (_iFerryMovement != nullptr) {
            _iFerryMovement->OnTapped.Add(this, &TransportAnimationsController::OnTapped);
            _iFerryMovement->OnMovementStarted.Add(
                this, &TransportAnimationsController::OnMovementStarted);
            _iFerryMovement->OnMovementFinished.Add(
                this, &TransportAnimationsController::OnMovementFinished);
            _iFerryMovement->OnMovementTimeScaleChanged.Add(
                this, &TransportAnimationsController::OnMovementTimeScaleChanged);
        }
        if (_ferry != nullptr) {
            _ferry->OnCurrentBodyChanged.Add(this,
                                             &TransportAnimationsController::OnCurrentBodyChanged);
        }
    }
    // A body built before this component is already there; a later one arrives by event.
    if (_ferry != nullptr && _ferry->FerryBody() != nullptr) TakeBody(_ferry->FerryBody());
}

void TransportAnimationsController::Deinitialize() {
    // An explicit teardown and OnDestroy can both get here; the flag makes the second call do
    // nothing.
    if (!_isSubscribed) return;
    _isSubscribed = false;
    if (_iFerryPeopleReciever != nullptr) {
        _iFerryPeopleReciever->OnItemRecieve.Remove(this,
                                                    &TransportAnimationsController::OnItemRecieve);
        _iFerryPeopleReciever->OnItemReleased.Remove(
            this, &TransportAnimationsController::OnItemReleased);
    }
    if (_iFerryMovement != nullptr) {
        _iFerryMovement->OnTapped.Remove(this, &TransportAnimationsController::OnTapped);
        _iFerryMovement->OnMovementStarted.Remove(
            this, &TransportAnimationsController::OnMovementStarted);
        _iFerryMovement->OnMovementFinished.Remove(
            this, &TransportAnimationsController::OnMovementFinished);
        _iFerryMovement->OnMovementTimeScaleChanged.Remove(
            this, &TransportAnimationsController::OnMovementTimeScaleChanged);
    }
    if (_ferry != nullptr) {
        _ferry->OnCurrentBodyChanged.Remove(this,
                                            &TransportAnimationsController::OnCurrentBodyChanged);
    }
}

void TransportAnimationsController::TakeBody(TransportBody* body) {
    ITransportAnimations* next = body ? body->FerryAnimations() : nullptr;
    // A null body, or one without animations, leaves the current set in place. The same set
    // arriving again is not restarted, which matters because Initialize can offer a body that the
    // event has already delivered.
    if (next == nullptr || next == _currentFerryAnimations) return;
    _currentFerryAnimations = next;
    const bool moving = _iFerryMovement != nullptr && _iFerryMovement->IsMoving();
    // Appear plays for the first set only; a body swapped in later is shown without it.
    if (!_hasAppeared) {
        _hasAppeared = true;
        next->Appear();
    }
    // A set taken in mid-trip has missed OnMovementStarted, so it is started here, after any
    // Appear.
    if (moving) next->StartMove();
}

void TransportAnimationsController::OnCurrentBodyChanged(TransportBody* const& body) {
    TakeBody(body);
}

void TransportAnimationsController::OnItemRecieve() {
    if (_currentFerryAnimations) _currentFerryAnimations->RecievePassenger();
}

void TransportAnimationsController::OnItemReleased(const bool& isLast) {
    (void)isLast;
    // The flag for the last item makes no difference: each release plays, not just the final one.
    if (_currentFerryAnimations) _currentFerryAnimations->Release();
}

void TransportAnimationsController::OnTapped() {
    if (_currentFerryAnimations) _currentFerryAnimations->Accelerate();
}

void TransportAnimationsController::OnMovementStarted() {
    if (_currentFerryAnimations) _currentFerryAnimations->StartMove();
}

void TransportAnimationsController::OnMovementFinished() {
    if (_currentFerryAnimations) _currentFerryAnimations->StopMove();
}

void TransportAnimationsController::OnMovementTimeScaleChanged(const float& scale) {
    // TransportTimeScaleAnimationsController answers false here, so its set gets no scale from the
    // movement.
    if (FollowsMovementTimeScale() && _currentFerryAnimations)
        _currentFerryAnimations->OnTimeScaleChanged(scale);
}

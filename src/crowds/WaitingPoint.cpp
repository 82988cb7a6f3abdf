// Cashier marker visibility of a waiting point.
#include "crowds/WaitingPoint.h"

#include "platform/object.h"
#include "transport/ActivePassageComponent.h"

// Switches the cashier marker on at Awake and off on disable, keeping the shown and built flags
// alongside it.
void WaitingPoint::Awake() {
    ShowCashier(!_isActiveAtStart);
    _passage = ActivePassageComponent::FindAbove<ActivePassageComponent>(transform());
}

void WaitingPoint::OnDisable() {
    _isActiveAtStart = false;
    HideCashier();
}

void WaitingPoint::ShowCashier(bool isBuild) {
    _isCashierShown = true;
    _isCashierBuild = isBuild;
    // The flags change even without a marker object; SetActive is skipped when the object is
    // already on.
    if (_cashierObject != nullptr && !_cashierObject->activeSelf()) _cashierObject->SetActive(true);
}

void WaitingPoint::HideCashier() {
    _isCashierShown = false;
    if (_cashierObject != nullptr && _cashierObject->activeSelf()) _cashierObject->SetActive(false);
}

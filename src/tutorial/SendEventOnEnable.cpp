// The notification relay.
#include "tutorial/SendEventOnEnable.h"

#include "tutorial/TutorialEvents.h"

namespace Quavelo {

void SendEventOnEnable::OnEnable() {
    if (_announced) return;
    _announced = true;
    TutorialEvents::OnUpgradeButtonAvailable.Raise(_id, true);
}

void SendEventOnEnable::OnDisable() {
    // Only a shown availability is taken back, so a destroy after a disable says nothing more.
    if (!_announced) return;
    _announced = false;
    TutorialEvents::OnUpgradeButtonAvailable.Raise(_id, false);
}

} // namespace Quavelo

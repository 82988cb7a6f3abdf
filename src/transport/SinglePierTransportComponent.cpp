// Pier set by id for the single-pier kinds.
#include "transport/SinglePierTransportComponent.h"

#include "passages/TransportDataController.h"
#include "platform/log.h"
#include "transport/PiersServingVehicle.h"

// Fills the pier set by id in place of the base lookup by kind; the base set-up calls this before
// the first cycle asks for a pier.
void SinglePierTransportComponent::SetPierces() {
    _pierces = PiersServingVehicle(*this);
}

Pier* SinglePierTransportComponent::FirstPier() {
    if (!_pierces.empty()) return _pierces.front();
    // Never reset here, so repeated cycles add no further messages.
    if (!_reportedNoPier) {
        _reportedNoPier = true;
        platform::Log::Errorf("transport", "vehicle '{}' ({}): no pier names its id; it stays idle",
                              name(),
                              TransportData() != nullptr ? TransportData()->Transport.Id : "");
    }
    return nullptr;
}

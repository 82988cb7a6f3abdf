// Scene-order pier lookup by vehicle id for the single-pier vehicle kinds.
#include "transport/PiersServingVehicle.h"

#include "passages/TransportDataController.h"
#include "transport/ActivePassageComponent.h"
#include "transport/Pier.h"
#include "transport/TransportComponent.h"

#include <algorithm>

// Climbs from the vehicle to its passage, then tests every pier below it against the vehicle's id;
// one pier may serve several vehicles.
std::vector<Pier*> PiersServingVehicle(TransportComponent& vehicle) {
    std::vector<Pier*> out;
    auto* passage = ActivePassageComponent::FindAbove<ActivePassageComponent>(vehicle.transform());
    if (passage == nullptr || vehicle.TransportData() == nullptr) return out;
    const std::string& id = vehicle.TransportData()->Transport.Id;
    for (Pier* pier : passage->gameObject().GetComponentsInChildren<Pier>(true)) {
        const auto& ids = pier->Ids();
        // The search stops at the first match, so a pier naming the id twice is still added once.
        if (std::find(ids.begin(), ids.end(), id) != ids.end()) out.push_back(pier);
    }
    return out;
}

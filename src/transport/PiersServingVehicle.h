// The pier set of a vehicle kind that owns its piers: every pier of the vehicle's passage scene
// that names the vehicle's id. Fishing boats, hangar boats, future cars and moon shuttles each
// run between one such pier and their home.
#pragma once

#include <vector>

class Pier;
class TransportComponent;

// Piers under the vehicle's ActivePassageComponent, in scene order, whose Ids hold the
// vehicle's TransportData().Transport.Id; empty without a passage or data.
std::vector<Pier*> PiersServingVehicle(TransportComponent& vehicle);

// Puts the house buildings authored in a passage scene file ("houseMarkers": id, position,
// optional model and tap box size) into the scene: one house controller per marker with its
// locked sign, price tag, bought building and marker, under one houses controller.
#pragma once

#include "platform/math.h"

#include <string>

namespace platform {
class ContentReader;
class Transform;
} // namespace platform
class PassageHousesController;

namespace PassageHousesBuilder {

// Builds "Houses" under `passageRoot`; marker positions are relative to `origin`. Content faults
// throw platform::ContentError naming the field.
PassageHousesController* Build(const platform::ContentReader& markers,
                               platform::Transform& passageRoot, platform::Vector3 origin);

// Reads a passage template's "tutorial" block ({"hideHouses": "Passages/<id>"}): the houses of
// `passageId` stay hidden until CloseBoatHouse unless <id> is that passage. `houses` may be null
// (a passage without houses); the block is still checked.
void BuildTutorial(const platform::ContentReader& tutorial, PassageHousesController* houses,
                   const std::string& passageId);

} // namespace PassageHousesBuilder

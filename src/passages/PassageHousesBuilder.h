// Puts the house buildings authored in a passage scene file ("houseMarkers": id, position,
// optional model and tap box size) into the scene: one house controller per marker with its
// locked sign, price tag, bought building and marker, under one houses controller.
#pragma once

#include "platform/math.h"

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

} // namespace PassageHousesBuilder

// Prefab factories of the house screens (pier, hangar, lighthouse).
#pragma once

namespace Quavelo {
void RegisterHouseScreensComponentTypes();
}

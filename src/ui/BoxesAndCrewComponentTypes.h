// The prefab factories of the reward boxes and the crew screen, registered with the prefab
// reader by type name.
#pragma once

namespace Quavelo {

// Idempotent.
void RegisterBoxesAndCrewComponentTypes();

} // namespace Quavelo

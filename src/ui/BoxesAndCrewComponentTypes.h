// The prefab factories of the reward boxes, the crew screen and the crew item buttons, registered
// with the prefab reader by type name. The crew layout also needs the shared item buttons
// (RegisterUpgradeItemComponentTypes).
#pragma once

namespace Quavelo {

// Idempotent.
void RegisterBoxesAndCrewComponentTypes();

} // namespace Quavelo

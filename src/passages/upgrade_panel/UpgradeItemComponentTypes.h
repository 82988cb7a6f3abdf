// Prefab factories of the upgrade controls: the passage-wide buttons with their controller, the
// item views and every item button, and the evolve-slot keeper.
#pragma once

namespace Quavelo {

// Idempotent.
void RegisterUpgradeItemComponentTypes();

} // namespace Quavelo

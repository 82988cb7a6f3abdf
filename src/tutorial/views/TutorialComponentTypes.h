// Prefab factories of the tutorial components placed in the UI layouts.
#pragma once

namespace Quavelo {
// Idempotent.
void RegisterTutorialComponentTypes();
} // namespace Quavelo

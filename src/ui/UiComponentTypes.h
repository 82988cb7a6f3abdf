// The game components UI prefabs may name, registered with the prefab reader by type name.
#pragma once

namespace Quavelo {
class VibrationConfig;

// Idempotent. `vibration` is the tap feedback every GameScreen built from a prefab uses.
void RegisterUiComponentTypes(VibrationConfig* vibration);

} // namespace Quavelo

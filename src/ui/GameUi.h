// The game scene's UI: the event system, the UI canvas with the panel manager, the HUD prefab
// as its first canvas panel, the popup templates, the fade, and the raycast forwarder.
#pragma once

namespace platform {
class Scene;
}

namespace Quavelo {
class VibrationConfig;

// Builds it all into `scene` (a scene builder calls this). Content faults in the prefabs are
// logged with file and field and leave the faulty panel out.
void BuildGameUi(platform::Scene& scene);

// The tap feedback settings, read once from "ui/VibrationConfig" (class defaults without it).
VibrationConfig& GameVibrationConfig();

} // namespace Quavelo

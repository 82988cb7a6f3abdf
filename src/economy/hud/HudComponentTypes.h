// Prefab factories of the continent HUD's components: level bar and button, money bar, level-up
// and offline-reward popups, the unlock and coming-soon panels, the passage purchase and
// next-passage controllers, the hard-currency label and the development controls.
#pragma once

namespace platform {
class GameObject;
}

namespace Quavelo {

// Idempotent.
void RegisterHudComponentTypes();

// Builds the location unlock and coming-soon panels into the HUD's "UnlockLocationSlot" and
// puts the passage purchase controller over them. False (logged) when the slot or a panel
// layout is missing.
bool AttachLocationPanels(platform::GameObject& hud);

} // namespace Quavelo

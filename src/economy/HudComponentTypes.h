// Prefab factories of the continent HUD's components: level bar and button, money bar, level-up
// and offline-reward popups, the unlock and coming-soon panels, the passage purchase and
// next-passage controllers, the hard-currency label and the development controls.
#pragma once

namespace Quavelo {

// Idempotent.
void RegisterHudComponentTypes();

} // namespace Quavelo

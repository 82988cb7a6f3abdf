// Prefab factories of the booster HUD and the booster panels.
#pragma once

namespace Quavelo {
void RegisterBoosterHudComponentTypes();
}

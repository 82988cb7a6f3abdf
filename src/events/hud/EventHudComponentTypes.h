// Prefab factories of the passage events' development controls.
#pragma once

void RegisterEventHudComponentTypes();

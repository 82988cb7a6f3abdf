// Prefab factories of the world map and its panels: the cards with their buy controls, the
// map root, the doubloon bar, the way back, the continent-map button, and the info, reset and
// unlock panels with the continent-upgrade rows. Object references are node paths in the prefab.
#pragma once

namespace Quavelo {

// Registers them all (once; later calls do nothing).
void RegisterWorldMapComponentTypes();

} // namespace Quavelo

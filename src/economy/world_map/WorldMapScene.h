// The "WorldMap" scene: its scenery (camera, sea, one island per continent) and its canvas with
// the continent cards, the doubloon bar and the way back, both read from "scenes/WorldMap".
#pragma once

namespace platform {
class Scene;
}

namespace Quavelo {

inline constexpr const char* WORLD_MAP_ASSET = "scenes/WorldMap";

// Registers the scene's builder (replacing an earlier one).
void RegisterWorldMapScene();

// Builds the asset's scenery and canvas into `scene`. A content fault is logged with file and
// field and leaves the faulty part out.
void BuildWorldMap(platform::Scene& scene);

} // namespace Quavelo

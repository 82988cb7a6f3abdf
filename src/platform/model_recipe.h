// Low-poly models without art assets: recipes of shape parts (content/models/<name>.json) and
// the procedural generators (water, islands, piers, blob shadow). Every mesh is flat shaded
// with palette vertex colours.
#pragma once

#include "platform/math.h"
#include "platform/mesh.h"
#include "platform/result.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Shape parts, centred on their own origin before the part's transform.
namespace Shapes {
void Box(Mesh& mesh, Vector3 size, Color color);
// A box whose top edges are cut at `bevel` (world units).
void BevelBox(Mesh& mesh, Vector3 size, float bevel, Color color);
// Upright cylinder (a prism for few sides) of `size` x/z diameters and y height.
void Cylinder(Mesh& mesh, Vector3 size, int sides, Color color);
void Cone(Mesh& mesh, Vector3 size, int sides, Color color);
void Icosphere(Mesh& mesh, Vector3 size, int subdivisions, Color color);
// A polygon in the xz plane (counter-clockwise seen from above), extruded up by `height`.
void Extrude(Mesh& mesh, const std::vector<Vector2>& polygon, float height, Color color);
} // namespace Shapes

// Builds a recipe ({"parts": [{"shape", "size", "position", "rotation" (Euler degrees),
// "color", "sides", "bevel", "subdivisions", "points", "height"}]}). `where` names the file in
// messages, with the part index and field.
Result BuildRecipe(const nlohmann::json& recipe, std::string_view where, Mesh& out);

namespace Generators {
// A square grid of water `size` wide, `cells` per side, its corners shifted by up to
// WATER_JITTER of a cell in a pattern that repeats from tile to tile; the vertex shader adds
// the waves.
inline constexpr float WATER_JITTER = 0.3f;
Mesh Water(float size, int cells);
// A seeded island: sand rim, grass plateau, a few rocks; and the lighter shoreline ring just
// above the water around it.
Mesh Island(std::uint64_t seed, float radius);
// The island's rim at the waterline, 16 points (x, z) around its centre, and the share of it
// (about the points' centroid) that its flat sand top keeps: what stands inside that stands on
// land.
std::vector<Vector2> IslandOutline(std::uint64_t seed, float radius);
inline constexpr float ISLAND_SAND_TOP_SCALE = 0.9f;
Mesh ShoreRing(std::uint64_t seed, float radius);
// A wooden pier `length` long along +z, standing on posts.
Mesh Pier(float length, float width);
// A soft dark disc for ShadowUpdater: unit diameter, drawn blended.
Mesh BlobShadow();
} // namespace Generators

// Recipes by model name, read once from content/models/<name>.json and shared.
class Models {
public:
    // Null (and logged with the file) when the recipe is missing or broken.
    static std::shared_ptr<const Mesh> Get(std::string_view name);
    static void Clear();
};

} // namespace platform

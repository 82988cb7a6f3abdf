// The houses-on-land content rule (see HousePlacementCheck.h).
#include "passages/HousePlacementCheck.h"

#include "passages/PassageHouseSettings.h"
#include "passages/PassagesManager.h"
#include "platform/mesh.h"
#include "platform/model_recipe.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <limits>

namespace HousePlacementCheck {
namespace {
using platform::Vector2;
using platform::Vector3;

// Checks that the houses of the passage scenes stand on the islands of the continent map. CheckAll
// reads the map, has IslandsOf gather one polygon per island node, then runs CheckHouses on each
// readable passage scene, shifted to the origin of its slot. CheckHouses takes a footprint from
// the house's model recipe and asks Inside about its centre and corners. The tests run on the
// ground plane, so the y of a Vector2 holds a world z. A misplaced house adds a line to errors and
// the check goes on.
Vector3 ReadPosition(const nlohmann::json& node) {
    Vector3 v{0.0f};
    // A missing position, or one that is not an array of exactly three, counts as no offset.
    if (auto it = node.find("position"); it != node.end() && it->is_array() && it->size() == 3)
        v = {it->at(0).get<float>(), it->at(1).get<float>(), it->at(2).get<float>()};
    return v;
}

// Adds up positions down the tree: a child at x 3 under a node at x 10 is placed at 13.
void Walk(const nlohmann::json& nodes, Vector3 offset, std::vector<Land>& out) {
    if (!nodes.is_array()) return;
    for (const auto& node : nodes) {
        if (!node.is_object()) continue;
        const Vector3 at = offset + ReadPosition(node);
        if (node.value("generator", "") == "island") {
            const auto rim = platform::Generators::IslandOutline(node.value("seed", 0ull),
                                                                 node.value("radius", 4.0f));
            Vector2 centre{0.0f};
            for (Vector2 p : rim) centre += p;
            centre /= static_cast<float>(rim.size());
            Land land;
            for (Vector2 p : rim) {
                // Scales the outline about the mean of its points, not about the node's origin, so
                // the land tested is the sand top and not the full rim.
                const Vector2 top =
                    centre + (p - centre) * platform::Generators::ISLAND_SAND_TOP_SCALE;
                land.push_back({top.x + at.x, top.y + at.z});
            }
            out.push_back(std::move(land));
        }
        // Runs for island nodes as well, so islands nested under another island are also
        // collected.
        if (auto it = node.find("children"); it != node.end()) Walk(*it, at, out);
    }
}

// A file that cannot be opened gives null, and malformed text gives a discarded value instead of
// an exception. Callers have to test for both.
nlohmann::json ReadJson(const std::string& path) {
    std::ifstream in(path);
    if (!in) return nullptr;
    return nlohmann::json::parse(in, nullptr, false);
}
} // namespace

std::vector<Land> IslandsOf(const nlohmann::json& dressing) {
    std::vector<Land> out;
    if (dressing.is_object()) {
        if (auto it = dressing.find("nodes"); it != dressing.end()) Walk(*it, Vector3{0.0f}, out);
    }
    return out;
}

// Counts the edges crossed by a ray from p towards larger x; an odd count means inside. In a
// square from 0 to 2, the point (1, 1) crosses only the edge at x = 2, so it is in. A land without
// points contains nothing.
bool Inside(const Land& land, Vector2 p) {
    bool in = false;
    for (std::size_t i = 0, n = land.size(); i < n; ++i) {
        const Vector2 a = land[i], b = land[(i + 1) % n];
        // The first test passes only when the edge's ends lie on different sides of p.y, which
        // also keeps the divisor from being zero. Joining the two with && in this order matters.
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y))
            in = !in;
    }
    return in;
}

Vector2 FootprintHalf(const std::string& contentDir, const std::string& model, Vector2 fallback) {
    const nlohmann::json recipe = ReadJson(contentDir + "/models/" + model + ".json");
    platform::Mesh mesh;
    if (recipe.is_discarded() || recipe.is_null() || !platform::BuildRecipe(recipe, model, mesh) ||
        mesh.vertices.empty())
        return fallback;
    // Measures from the model's origin, not its middle, so a mesh from x -1 to 3 gives a half
    // width of 3. The footprint stays centred on the marker and covers the whole model.
    Vector2 half{0.0f};
    for (const auto& v : mesh.vertices)
        half = {std::max(half.x, std::abs(v.position.x)), std::max(half.y, std::abs(v.position.z))};
    return half;
}

void CheckHouses(const std::string& contentDir, const nlohmann::json& passageScene,
                 const std::string& file, Vector3 origin, const std::vector<Land>& islands,
                 std::vector<std::string>& errors) {
    const auto markers = passageScene.find("houseMarkers");
    if (markers == passageScene.end() || !markers->is_array()) return;
    for (const auto& marker : *markers) {
        const std::string id = marker.value("id", "");
        // The builder's defaults: the lighthouse draws its stage model, every other a house.
        std::string model = id == PassageHouseIds::HOUSE_LIGHTHOUSE ? "lighthouse" : "house";
        if (auto it = marker.find("model");
            it != marker.end() && it->is_string() && !it->get<std::string>().empty())
            model = it->get<std::string>();
        const Vector2 half = FootprintHalf(contentDir, model, {1.0f, 1.0f});
        const Vector3 at = origin + ReadPosition(marker);
        const std::array<Vector2, 5> points{
            Vector2{at.x, at.z}, Vector2{at.x - half.x, at.z - half.y},
            Vector2{at.x + half.x, at.z - half.y}, Vector2{at.x + half.x, at.z + half.y},
            Vector2{at.x - half.x, at.z + half.y}};
        // One island must hold all five points; a house with its corners spread over two islands
        // fails.
        const bool onLand = std::any_of(islands.begin(), islands.end(), [&](const Land& land) {
            return std::all_of(points.begin(), points.end(),
                               [&](Vector2 p) { return Inside(land, p); });
        });
        if (!onLand) {
            // The origin is taken off again so the printed position matches the one written in the
            // scene file.
            errors.push_back(fmt::format(
                "{}: house {} at ({:.1f}, {:.1f}) of the passage's slot is not on an island "
                "(its {:.1f} x {:.1f} footprint reaches the water)",
                file, id, at.x - origin.x, at.z - origin.z, half.x * 2.0f, half.y * 2.0f));
        }
    }
}

void CheckAll(const std::string& contentDir,
              const std::vector<std::vector<std::string>>& passagesByContinent,
              std::vector<std::string>& errors) {
    const std::string mapFile = contentDir + "/scenes/ContinentMap.json";
    // Content without a continent map (a test set of settings only) has no land to check.
    if (!std::filesystem::exists(mapFile)) return;
    const nlohmann::json map = ReadJson(mapFile);
    // Unlike a missing map, one that exists but cannot be parsed is an error, since no house could
    // be checked against it.
    if (map.is_discarded() || map.is_null()) {
        errors.push_back(mapFile + ": cannot read the continent map's dressing");
        return;
    }
    const std::vector<Land> islands = IslandsOf(map);
    for (const auto& passages : passagesByContinent) {
        // Slots count from 0 for each continent, so the first passage of every continent has its
        // origin at x 0, and all are tested against the same islands.
        for (std::size_t slot = 0; slot < passages.size(); ++slot) {
            const std::string file = "scenes/passages/" + passages[slot] + ".json";
            const nlohmann::json scene = ReadJson(contentDir + "/" + file);
            // A passage without a scene file is reported by the scene loader, not here.
            if (scene.is_discarded() || scene.is_null()) continue;
            const Vector3 origin{PassagesManager::PASSAGE_SLOT_STEP * static_cast<float>(slot),
                                 0.0f, 0.0f};
            CheckHouses(contentDir, scene, file, origin, islands, errors);
        }
    }
}

} // namespace HousePlacementCheck

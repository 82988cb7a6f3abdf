// The clear-of-the-pier content rule (see PierClearanceCheck.h).
#include "passages/PierClearanceCheck.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>

namespace PierClearanceCheck {
namespace {
using platform::Vector2;
using platform::Vector3;

// Sampling step along a leg, in world units; well under a body's half length.
constexpr float STEP = 0.1f;
// The quarter turn at the end of a leg, either way, sampled.
constexpr std::array<float, 5> TURN_ANGLES{0.5235988f, -0.5235988f, 1.0471976f, -1.0471976f,
                                           1.5707964f};

// Neither kind of failure throws: a file that cannot be opened gives a null value, one that does
// not parse gives a discarded value. Neither is an object, so an is_object test is enough for the
// callers.
nlohmann::json ReadJson(const std::string& path) {
    std::ifstream in(path);
    if (!in) return nullptr;
    return nlohmann::json::parse(in, nullptr, false);
}

// All or nothing: the array must hold exactly three numbers, otherwise the whole fallback is
// returned. Looking up a key in something that is not an object finds nothing, so that gives the
// fallback as well.
Vector3 ReadVector(const nlohmann::json& node, const char* key, Vector3 fallback) {
    auto it = node.find(key);
    if (it == node.end() || !it->is_array() || it->size() != 3) return fallback;
    for (const auto& v : *it)
        if (!v.is_number()) return fallback;
    return {it->at(0).get<float>(), it->at(1).get<float>(), it->at(2).get<float>()};
}

// Projections of a footprint's corners onto `axis`.
void Project(const Footprint& f, Vector2 axis, float& lo, float& hi) {
    // The direction across the footprint, a quarter turn from `along`. Both are unit vectors only
    // if `along` is, and the half sizes below count on that.
    const Vector2 side{f.along.y, -f.along.x};
    const float c = glm::dot(f.centre, axis);
    // How far the rectangle reaches from its centre along the axis, without working out the
    // corners. For along (1, 0), half length 2 and half width 0.6, the axis (0, 1) gives 0 * 2 + 1
    // * 0.6 = 0.6.
    const float r = std::abs(glm::dot(f.along, axis)) * f.halfLength +
                    std::abs(glm::dot(side, axis)) * f.halfWidth;
    lo = c - r;
    hi = c + r;
}

// A point on the ground plane (x, z) where a leg may start or end, with the name of its pier.
struct Mooring {
    std::string pier;
    Vector2 at;
};
} // namespace

// Separating axis test: two rectangles are apart exactly when their projections are apart on one
// of their side directions. Opposite sides are parallel, so two axes from each are enough.
bool Overlap(const Footprint& a, const Footprint& b) {
    const std::array<Vector2, 4> axes{a.along, Vector2{a.along.y, -a.along.x}, b.along,
                                      Vector2{b.along.y, -b.along.x}};
    for (Vector2 axis : axes) {
        float alo = 0.0f, ahi = 0.0f, blo = 0.0f, bhi = 0.0f;
        Project(a, axis, alo, ahi);
        Project(b, axis, blo, bhi);
        // Touching edges do not count as overlap: spans of -0.6 to 0.6 and 0.6 to 1.8 are taken as
        // apart.
        if (ahi <= blo || bhi <= alo) return false;
    }
    return true;
}

std::vector<Footprint> DecksOf(const nlohmann::json& dressing) {
    std::vector<Footprint> out;
    const auto nodes = dressing.is_object() ? dressing.find("nodes") : dressing.end();
    // A dressing that failed to load is not an object and simply yields no decks.
    if (!dressing.is_object() || nodes == dressing.end() || !nodes->is_array()) return out;
    for (const auto& node : *nodes) {
        if (!node.is_object() || node.value("generator", "") != "pier") continue;
        const float length = node.value("length", 4.0f), width = node.value("width", 1.2f);
        const Vector3 at = ReadVector(node, "position", Vector3{0.0f});
        // Turned as the dressing builder turns the node; the plank runs along local +z.
        const platform::Quaternion turn(glm::radians(ReadVector(node, "rotation", Vector3{0.0f})));
        // The node's position is one end of the plank, not its middle. At the origin, unturned and
        // 4 long, the centre comes out at z = 2.
        const Vector3 centre = at + turn * Vector3{0.0f, 0.0f, length * 0.5f};
        const Vector3 along = turn * Vector3{0.0f, 0.0f, 1.0f};
        Footprint f;
        // Seen from above: x and z become the two flat coordinates and height is dropped.
        f.centre = {centre.x, centre.z};
        // A tilted plank's direction gets shorter when its height is dropped, so it is brought
        // back to unit length.
        f.along = glm::normalize(Vector2{along.x, along.z});
        f.halfWidth = width * 0.5f;
        f.halfLength = length * 0.5f;
        out.push_back(f);
    }
    return out;
}

// Half width (x) and half length (z) covering the box primitives of the vehicle's bodies, found by
// following the prefab to its components and on to each body's recipe file. Parts that cannot be
// read are passed over; if no box is found the result stays zero, which CheckPassage takes as no
// vehicle to check.
Vector2 BodyHalf(const std::string& contentDir, const std::string& prefab) {
    Vector2 half{0.0f};
    const nlohmann::json vehicle = ReadJson(contentDir + "/" + prefab + ".json");
    if (!vehicle.is_object()) return half;
    for (const auto& component : vehicle.value("components", nlohmann::json::array())) {
        if (!component.is_object() || !component.contains("bodies")) continue;
        for (const auto& body : component["bodies"]) {
            if (!body.is_object() || !body.value("body", nlohmann::json()).is_string()) continue;
            const nlohmann::json recipe =
                ReadJson(contentDir + "/" + body["body"].get<std::string>() + ".json");
            if (!recipe.is_object()) continue;
            for (const auto& part : recipe.value("primitives", nlohmann::json::array())) {
                if (!part.is_object() || part.value("shape", "") != "box") continue;
                const Vector3 size = ReadVector(part, "size", Vector3{0.0f});
                const Vector3 offset = ReadVector(part, "offset", Vector3{0.0f});
                // The reach is measured from the origin and used on both sides. A box 1 wide with
                // an offset of 0.3 spans -0.2 to 0.8 and counts as a half width of 0.8.
                half.x = std::max(half.x, size.x * 0.5f + std::abs(offset.x));
                half.y = std::max(half.y, size.z * 0.5f + std::abs(offset.z));
            }
        }
    }
    return half;
}

// Adds at most one error per passage, however many legs are blocked. A scene without a pier list
// or a dressing name has nothing to compare and is passed over.
void CheckPassage(const std::string& contentDir, const nlohmann::json& passageScene,
                  const std::string& file, std::vector<std::string>& errors) {
    if (!passageScene.is_object()) return;
    const auto piers = passageScene.find("piers");
    const std::string dressingName = passageScene.value("dressing", "");
    if (piers == passageScene.end() || !piers->is_array() || dressingName.empty()) return;
    std::vector<Mooring> moorings;
    for (const auto& pier : *piers) {
        // Only straight-leg piers (a position and a target area) have legs to check.
        if (!pier.is_object() || !pier.contains("targetArea") || !pier.contains("position"))
            continue;
        const std::string name = pier.value("name", "");
        const Vector3 at = ReadVector(pier, "position", Vector3{0.0f});
        const auto& area = pier["targetArea"];
        // A missing or malformed corner falls back on the pier's own position, so the area shrinks
        // towards that point.
        const Vector3 lo = ReadVector(area, "min", at), hi = ReadVector(area, "max", at);
        moorings.push_back({name, {at.x, at.z}});
        // With the position above, each pier gives six moorings: the four corners of its area and
        // the middle. An area from (0, 0) to (4, 2) adds (0, 0), (4, 0), (4, 2), (0, 2) and (2,
        // 1).
        for (Vector2 corner :
             {Vector2{lo.x, lo.z}, Vector2{hi.x, lo.z}, Vector2{hi.x, hi.z}, Vector2{lo.x, hi.z},
              Vector2{(lo.x + hi.x) * 0.5f, (lo.z + hi.z) * 0.5f}})
            moorings.push_back({name, corner});
    }
    if (moorings.empty()) return;
    const std::vector<Footprint> decks =
        DecksOf(ReadJson(contentDir + "/" + dressingName + ".json"));
    // The vehicles that serve these piers: the transport types whose pier lists name them.
    Vector2 half{0.0f};
    const auto transports = passageScene.find("transports");
    const auto infos = passageScene.find("piersInfos");
    if (transports != passageScene.end() && transports->is_object() &&
        infos != passageScene.end() && infos->is_array()) {
        for (const auto& info : *infos) {
            if (!info.is_object() || !info.value("piers", nlohmann::json()).is_array()) continue;
            // One matching pier name is enough for the transport type to count.
            const bool serves = std::any_of(
                info["piers"].begin(), info["piers"].end(), [&](const nlohmann::json& name) {
                    return name.is_string() &&
                           std::any_of(moorings.begin(), moorings.end(), [&](const Mooring& m) {
                               return m.pier == name.get<std::string>();
                           });
                });
            const auto prefab = transports->find(info.value("transportType", ""));
            if (!serves || prefab == transports->end() || !prefab->is_string()) continue;
            const Vector2 h = BodyHalf(contentDir, prefab->get<std::string>());
            // Width and length are maximised separately, so one footprint stands for all the
            // vehicles: halves of 0.5 by 2 and 0.8 by 1.5 give 0.8 by 2.
            half = {std::max(half.x, h.x), std::max(half.y, h.y)};
        }
    }
    if (decks.empty() || half.x <= 0.0f || half.y <= 0.0f) return;
    // Legs run from one pier to the other; the first leg through a deck is reported with the
    // count of such legs.
    int legs = 0, through = 0;
    std::string first;
    for (const Mooring& from : moorings) {
        for (const Mooring& to : moorings) {
            // Comparing names takes each pair of piers once and drops legs within one pier. Two
            // piers with six moorings each give 36 legs.
            if (from.pier >= to.pier) continue;
            const Vector2 leg = to.at - from.at;
            const float length = glm::length(leg);
            // A zero length would divide by zero below; written this way, the test drops NaN too.
            if (!(length > 0.0f)) continue;
            ++legs;
            Footprint body;
            body.along = leg / length;
            body.halfWidth = half.x;
            body.halfLength = half.y;
            // Rounded up, so samples are never further apart than STEP, and at least 1, so the
            // division in the loop is sound. A leg of 1.05 gets 11 steps of about 0.095; the loop
            // includes both ends.
            const int steps = static_cast<int>(std::ceil(length / STEP));
            auto touches = [&decks](const Footprint& f) {
                return std::any_of(decks.begin(), decks.end(),
                                   [&](const Footprint& d) { return Overlap(f, d); });
            };
            for (int i = 0; i <= steps; ++i) {
                body.centre = from.at + leg * (static_cast<float>(i) / static_cast<float>(steps));
                bool hit = touches(body);
                // Arriving, the vehicle swings a quarter turn to lie alongside.
                if (i == steps)
                    for (float turn : TURN_ANGLES) {
                        Footprint turned = body;
                        const float c = std::cos(turn), s = std::sin(turn);
                        // Rotates the direction about the body's centre: (1, 0) turned by 90
                        // degrees becomes (0, 1). A rectangle turned by -90 degrees covers the
                        // same ground as one turned by 90, so a single full quarter turn stands
                        // for both.
                        turned.along = {body.along.x * c - body.along.y * s,
                                        body.along.x * s + body.along.y * c};
                        hit = hit || touches(turned);
                    }
                if (!hit) continue;
                // Only the first blocked leg fills in the text; later ones just raise the count.
                if (through++ == 0)
                    first = fmt::format("from {} ({:.1f}, {:.1f}) to {} ({:.1f}, {:.1f}) at "
                                        "({:.1f}, {:.1f})",
                                        from.pier, from.at.x, from.at.y, to.pier, to.at.x, to.at.y,
                                        body.centre.x, body.centre.y);
                // One hit settles the leg, so it is counted once and `through` cannot exceed
                // `legs`.
                break;
            }
        }
    }
    if (through > 0)
        errors.push_back(fmt::format("{}: {} of {} vehicle legs run through a pier deck, first {}",
                                     file, through, legs, first));
}

// Checks the .json files directly inside scenes/passages, not those in subfolders. Without that
// directory no errors are added.
void CheckAll(const std::string& contentDir, std::vector<std::string>& errors) {
    const std::filesystem::path dir = std::filesystem::path(contentDir) / "scenes" / "passages";
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    // Directory iteration has no fixed order; sorting makes the errors come out in the same order
    // on each run.
    std::sort(files.begin(), files.end());
    for (const auto& path : files)
        CheckPassage(contentDir, ReadJson(path.string()),
                     "scenes/passages/" + path.filename().string(), errors);
}

} // namespace PierClearanceCheck

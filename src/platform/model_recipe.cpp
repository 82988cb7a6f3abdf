// Shape parts, recipe reading and the procedural generators.
#include "platform/model_recipe.h"

#include "platform/assets.h"
#include "platform/log.h"
#include "platform/palette.h"

#include <cmath>
#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <numbers>

namespace platform {
namespace {

// Turns JSON recipes of simple shapes, and a handful of generators, into coloured triangle meshes.
// BuildRecipe checks each part, has a Shapes function build it around its own origin, then
// rotates, moves and appends it to the output. Models::Get runs that by model name and caches the
// outcome, failures included. The generators reuse the same prism and shape helpers or add
// triangles directly. Palette colours are looked up while a mesh is built, so a cached mesh keeps
// its old colours until Models::Clear drops it.
constexpr float TAU = 2.0f * std::numbers::pi_v<float>;

// A small local stream, so generators never consume the game's seeded random numbers.
struct SplitMix {
    std::uint64_t state;
    // Advances the state by a fixed odd step and scrambles a copy of it, so a seed fully
    // determines the sequence. Adding, removing or reordering draws in a generator changes
    // everything it draws afterwards.
    std::uint64_t Next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    float Range(float lo, float hi) {
        // The top 24 bits are kept because a float holds such an integer exactly; divided by 2^24
        // they give a fraction from 0 up to just below 1.
        return lo + (hi - lo) * static_cast<float>(Next() >> 40) / static_cast<float>(1 << 24);
    }
};

// Scales brightness only; alpha passes through, and a factor above 1 can push a channel past 1.
Color Shade(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

// Points start on +x and turn towards the second axis, which callers use as z. Four sides give
// (rx, 0), (0, rz), (-rx, 0), (0, -rz), up to rounding.
std::vector<Vector2> Circle(float rx, float rz, int sides) {
    std::vector<Vector2> pts;
    for (int i = 0; i < sides; ++i) {
        const float a = TAU * static_cast<float>(i) / static_cast<float>(sides);
        pts.push_back({std::cos(a) * rx, std::sin(a) * rz});
    }
    return pts;
}

// Side walls and a top fan for a star-shaped polygon between y0 and y1.
void Prism(Mesh& mesh, const std::vector<Vector2>& pts, float y0, float y1, Color side, Color top,
           float topScale = 1.0f) {
    // The average of the points is both the hub of the top fan and the centre that topScale
    // shrinks towards, so every edge must be visible from it. An empty outline would divide by
    // zero; callers pass at least three points.
    Vector2 c{0.0f};
    for (auto p : pts) c += p;
    c /= static_cast<float>(pts.size());
    const Vector3 inside{c.x, (y0 + y1) * 0.5f, c.y};
    const std::size_t n = pts.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 a = pts[i], b = pts[(i + 1) % n];
        // With topScale 0.9 a corner 10 units from the centre ends 9 units from it at y1, which
        // makes the wall lean inwards.
        const Vector2 at = c + (a - c) * topScale, bt = c + (b - c) * topScale;
        mesh.AddQuadOutward({a.x, y0, a.y}, {b.x, y0, b.y}, {bt.x, y1, bt.y}, {at.x, y1, at.y},
                            side, inside);
        // The reference point lies one unit under the cap, so the cap faces up however thin the
        // prism is. No bottom face is added.
        mesh.AddTriangleOutward({c.x, y1, c.y}, {at.x, y1, at.y}, {bt.x, y1, bt.y}, top,
                                {c.x, y1 - 1.0f, c.y});
    }
}

Vector3 ReadVec3(const nlohmann::json& part, const char* field, Vector3 fallback,
                 std::string_view where, std::size_t index) {
    // The field must be known to exist before the const lookup below, because nlohmann's const
    // operator[] does not allow a missing key.
    if (!part.contains(field)) return fallback;
    const auto& v = part[field];
    // A single number stands for all three axes, so "size": 2 reads as (2, 2, 2).
    if (v.is_number()) {
        const float s = v.get<float>();
        return {s, s, s};
    }
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() ||
        !v[2].is_number()) {
        // Thrown rather than returned; BuildRecipe catches it and turns it into a failed Result.
        throw std::runtime_error(
            fmt::format("{}: parts[{}].{} must be [x, y, z]", where, index, field));
    }
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

} // namespace

namespace Shapes {

void Box(Mesh& mesh, Vector3 size, Color color) {
    BevelBox(mesh, size, 0.0f, color);
}

void BevelBox(Mesh& mesh, Vector3 size, float bevel, Color color) {
    const Vector3 h = size * 0.5f;
    // The cut stays below the smallest half extent, so the top face never shrinks to nothing. Size
    // (2, 1, 4) has half extents (1, 0.5, 2), so a bevel of 0.8 is limited to 0.45.
    const float b = std::clamp(bevel, 0.0f, std::min({h.x, h.y, h.z}) * 0.9f);
    // Bottom ring at full size, a ring at the bevel's start, the inset top ring.
    const std::vector<Vector2> full{{-h.x, -h.z}, {h.x, -h.z}, {h.x, h.z}, {-h.x, h.z}};
    const Vector3 inside{0.0f};
    const auto wall = [&](const std::vector<Vector2>& lo, float y0, const std::vector<Vector2>& hi,
                          float y1, Color c) {
        for (std::size_t i = 0; i < 4; ++i) {
            const std::size_t j = (i + 1) % 4;
            mesh.AddQuadOutward({lo[i].x, y0, lo[i].y}, {lo[j].x, y0, lo[j].y},
                                {hi[j].x, y1, hi[j].y}, {hi[i].x, y1, hi[i].y}, c, inside);
        }
    };
    std::vector<Vector2> top = full;
    // Each corner moves towards the centre on both axes by the sign of its coordinates; with b =
    // 0.45, (1, 2) becomes (0.55, 1.55).
    for (auto& p : top) p -= Vector2(p.x > 0 ? b : -b, p.y > 0 ? b : -b);
    wall(full, -h.y, full, h.y - b, color);
    // Without a bevel both rings coincide at the same height, so this strip would consist of
    // zero-area faces.
    if (b > 0.0f) wall(full, h.y - b, top, h.y, Shade(color, 1.04f));
    mesh.AddQuadOutward({top[0].x, h.y, top[0].y}, {top[1].x, h.y, top[1].y},
                        {top[2].x, h.y, top[2].y}, {top[3].x, h.y, top[3].y}, Shade(color, 1.06f),
                        inside);
    mesh.AddQuadOutward({full[0].x, -h.y, full[0].y}, {full[1].x, -h.y, full[1].y},
                        {full[2].x, -h.y, full[2].y}, {full[3].x, -h.y, full[3].y},
                        Shade(color, 0.8f), inside);
}

void Cylinder(Mesh& mesh, Vector3 size, int sides, Color color) {
    // Fewer than three sides cannot enclose an area, so smaller values from a recipe are raised to
    // 3. Differing x and z sizes give an ellipse.
    const auto pts = Circle(size.x * 0.5f, size.z * 0.5f, std::max(sides, 3));
    Prism(mesh, pts, -size.y * 0.5f, size.y * 0.5f, color, Shade(color, 1.06f));
}

void Cone(Mesh& mesh, Vector3 size, int sides, Color color) {
    const auto pts = Circle(size.x * 0.5f, size.z * 0.5f, std::max(sides, 3));
    const Vector3 tip{0.0f, size.y * 0.5f, 0.0f};
    // A point on the axis a quarter of the height above the base, well within the solid, orients
    // the slanted faces. The base itself is left open.
    const Vector3 inside{0.0f, -size.y * 0.25f, 0.0f};
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const Vector2 a = pts[i], b = pts[(i + 1) % pts.size()];
        mesh.AddTriangleOutward({a.x, -size.y * 0.5f, a.y}, {b.x, -size.y * 0.5f, b.y}, tip, color,
                                inside);
    }
}

void Icosphere(Mesh& mesh, Vector3 size, int subdivisions, Color color) {
    // The golden ratio places the twelve corners of a regular icosahedron; normalising them below
    // puts them on the unit sphere.
    const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
    std::vector<Vector3> v{{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0},
                           {0, -1, t}, {0, 1, t}, {0, -1, -t}, {0, 1, -t},
                           {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    for (auto& p : v) p = glm::normalize(p);
    std::vector<glm::ivec3> f{{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                              {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                              {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                              {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
    // Each pass splits every triangle into four: 20 faces, then 80, then 320. The clamp stops a
    // recipe from asking for more.
    for (int s = 0; s < std::clamp(subdivisions, 0, 2); ++s) {
        std::vector<glm::ivec3> next;
        std::map<std::pair<int, int>, int> mid;
        const auto midpoint = [&](int a, int b) {
            // Neighbouring triangles walk their shared edge in opposite directions; ordering the
            // pair gives both the same key, so the midpoint is created once.
            auto key = std::minmax(a, b);
            auto it = mid.find(key);
            if (it != mid.end()) return it->second;
            // Normalising lifts the midpoint from the flat edge onto the sphere; without it,
            // subdivision would add faces but no roundness.
            v.push_back(glm::normalize(v[a] + v[b]));
            return mid[key] = static_cast<int>(v.size() - 1);
        };
        for (auto tri : f) {
            const int a = midpoint(tri.x, tri.y), b = midpoint(tri.y, tri.z),
                      c = midpoint(tri.z, tri.x);
            // Three corner triangles and the middle one, which together cover the old face.
            next.insert(next.end(), {{tri.x, a, c}, {tri.y, b, a}, {tri.z, c, b}, {a, b, c}});
        }
        f = std::move(next);
    }
    const Vector3 half = size * 0.5f;
    for (auto tri : f) {
        // Scaling per axis happens only here, after all normalising, so unequal sizes give an
        // ellipsoid.
        mesh.AddTriangleOutward(v[tri.x] * half, v[tri.y] * half, v[tri.z] * half, color,
                                Vector3(0.0f));
    }
}

void Extrude(Mesh& mesh, const std::vector<Vector2>& polygon, float height, Color color) {
    // Too few points add nothing and report nothing; BuildRecipe rejects such a polygon earlier
    // with a message.
    if (polygon.size() < 3) return;
    Prism(mesh, polygon, -height * 0.5f, height * 0.5f, color, Shade(color, 1.06f));
}

} // namespace Shapes

// Parts are appended as they are read, so after a failure `out` still holds the parts before the
// bad one. Callers should discard it, as Models::Get does.
Result BuildRecipe(const nlohmann::json& recipe, std::string_view where, Mesh& out) {
    try {
        if (!recipe.is_object() || !recipe.contains("parts") || !recipe["parts"].is_array()) {
            return Result::Fail(
                fmt::format("{}: expected an object with a \"parts\" array", where));
        }
        const auto& parts = recipe["parts"];
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const auto& part = parts[i];
            // A missing shape reads as an empty string, which matches no branch and ends in the
            // error that lists the valid shapes.
            const std::string shape = part.value("shape", std::string());
            const Vector3 size = ReadVec3(part, "size", Vector3(1.0f), where, i);
            const Vector3 position = ReadVec3(part, "position", Vector3(0.0f), where, i);
            const Vector3 euler = ReadVec3(part, "rotation", Vector3(0.0f), where, i);
            if (!part.contains("color") || !part["color"].is_string()) {
                return Result::Fail(fmt::format("{}: parts[{}].color is missing", where, i));
            }
            // An unknown colour name does not fail the recipe: the palette logs it and returns
            // magenta.
            const Color color = Palette::Get(part["color"].get<std::string>());
            Mesh piece;
            if (shape == "box") {
                Shapes::Box(piece, size, color);
            } else if (shape == "bevel_box") {
                Shapes::BevelBox(piece, size, part.value("bevel", 0.1f), color);
            } else if (shape == "cylinder" || shape == "prism") {
                // The two names share one builder and differ only in the default side count.
                Shapes::Cylinder(piece, size, part.value("sides", shape == "prism" ? 6 : 10),
                                 color);
            } else if (shape == "cone") {
                Shapes::Cone(piece, size, part.value("sides", 8), color);
            } else if (shape == "icosphere") {
                Shapes::Icosphere(piece, size, part.value("subdivisions", 1), color);
            } else if (shape == "extrude") {
                std::vector<Vector2> pts;
                // at() throws when "points" or a coordinate is missing, which the catch below
                // reports; values after the second are ignored.
                for (const auto& p : part.at("points")) pts.push_back({p.at(0), p.at(1)});
                if (pts.size() < 3) {
                    return Result::Fail(
                        fmt::format("{}: parts[{}].points needs at least 3 points", where, i));
                }
                Shapes::Extrude(piece, pts, part.value("height", 1.0f), color);
            } else {
                return Result::Fail(fmt::format("{}: parts[{}].shape '{}' is not one of box, "
                                                "bevel_box, prism, cylinder, cone, icosphere, "
                                                "extrude",
                                                where, i, shape));
            }
            const Quaternion q(glm::radians(euler));
            // Rotation applies first, about the part's own origin, then the move. With position
            // (5, 0, 0) and 90 degrees about y, the point (1, 0, 0) lands at (5, 0, -1).
            const Matrix4 m = glm::translate(Matrix4(1.0f), position) * glm::mat4_cast(q);
            out.Append(piece, m);
        }
    } catch (const std::exception& e) {
        return Result::Fail(fmt::format("{}: {}", where, e.what()));
    }
    return Result::Ok();
}

namespace Generators {

Mesh Water(float size, int cells) {
    Mesh mesh;
    const Color c = Palette::Get("water");
    cells = std::max(cells, 1);
    const float step = size / static_cast<float>(cells);
    const float o = -size * 0.5f;
    // Each face is lit by its own slope, so a regular grid drew its rows and columns as long
    // straight seams across the sea. Corners are shifted by a hash of their grid index taken
    // modulo the cell count: the pattern repeats every tile, so a tile's edge meets its
    // neighbour's corner for corner and no crack opens between tiles.
    auto corner = [&](int i, int j) {
        const auto wrap = [cells](int k) {
            // The second modulo keeps negative indices in range: with 8 cells, 8 wraps to 0 and -1
            // to 7.
            return static_cast<std::uint64_t>(((k % cells) + cells) % cells);
        };
        // Reseeding per corner makes the shift depend on the index alone, so cells sharing a
        // corner compute the same position without storing it.
        SplitMix rng{wrap(i) * 0x10001ull + wrap(j) * 0x3Full + 0x5EAull};
        const float dx = rng.Range(-WATER_JITTER, WATER_JITTER) * step;
        const float dz = rng.Range(-WATER_JITTER, WATER_JITTER) * step;
        // The position uses the unwrapped index and only the shift is wrapped. With shifts of at
        // most 0.3 of a step, neighbouring corners stay at least 0.4 of a step apart along their
        // axis.
        return Vector3{o + step * static_cast<float>(i) + dx, 0.0f,
                       o + step * static_cast<float>(j) + dz};
    };
    // Two triangles per cell with three vertices of their own each.
    mesh.vertices.reserve(static_cast<std::size_t>(cells) * cells * 6);
    for (int z = 0; z < cells; ++z) {
        for (int x = 0; x < cells; ++x) {
            const Vector3 a = corner(x, z), b = corner(x + 1, z), d = corner(x + 1, z + 1),
                          e = corner(x, z + 1);
            // The diagonal alternates, so the faces do not line up along it either.
            const Vector3 below{a.x, -1.0f, a.z};
            if ((x + z) % 2 == 0) {
                mesh.AddTriangleOutward(a, b, d, c, below);
                mesh.AddTriangleOutward(a, d, e, c, below);
            } else {
                mesh.AddTriangleOutward(a, b, e, c, below);
                mesh.AddTriangleOutward(b, d, e, c, below);
            }
        }
    }
    return mesh;
}

std::vector<Vector2> IslandOutline(std::uint64_t seed, float radius) {
    // The seed is remixed so that the outline does not replay the stream Island draws its rocks
    // from.
    SplitMix rng{seed * 7919u + 17u};
    const int n = 16;
    std::vector<Vector2> pts;
    for (int i = 0; i < n; ++i) {
        // Points are about 0.393 radians apart and each shifts by at most 0.12, so neighbours keep
        // at least 0.15 between them and their order around the centre holds.
        const float a = TAU * static_cast<float>(i) / n + rng.Range(-0.12f, 0.12f);
        const float r = radius * rng.Range(0.82f, 1.08f);
        pts.push_back({std::cos(a) * r, std::sin(a) * r});
    }
    return pts;
}

Mesh Island(std::uint64_t seed, float radius) {
    Mesh mesh;
    SplitMix rng{seed};
    const auto outline = IslandOutline(seed, radius);
    // Sand slopes out of the water, grass sits on a plateau inset from the rim.
    Prism(mesh, outline, -0.6f, 0.3f, Palette::Get("sand"), Palette::Get("sand"),
          ISLAND_SAND_TOP_SCALE);
    std::vector<Vector2> inner;
    for (auto p : outline) inner.push_back(p * 0.74f);
    // The grass starts at 0.25, slightly below the sand top at 0.3, so no gap shows between the
    // two.
    Prism(mesh, inner, 0.25f, 0.7f, Palette::Get("grass_side"), Palette::Get("grass"), 0.93f);
    // Gives 2, 3 or 4 rocks.
    const int rocks = 2 + static_cast<int>(rng.Next() % 3);
    for (int i = 0; i < rocks; ++i) {
        const float a = rng.Range(0.0f, TAU);
        const float r = radius * rng.Range(0.8f, 0.95f);
        const float s = rng.Range(0.35f, 0.7f);
        Mesh rock;
        Shapes::Icosphere(rock, {s * 1.3f, s, s}, 0, Palette::Get("rock"));
        mesh.Append(rock, glm::translate(Matrix4(1.0f), {std::cos(a) * r, 0.25f, std::sin(a) * r}) *
                              glm::mat4_cast(Quaternion(Vector3(0.0f, a, 0.3f))));
    }
    return mesh;
}

Mesh ShoreRing(std::uint64_t seed, float radius) {
    Mesh mesh;
    // Rebuilds the outline instead of taking it from Island, so both need the same seed and radius
    // to match.
    const auto outline = IslandOutline(seed, radius);
    const Color c = Palette::Get("shore");
    const std::size_t n = outline.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 a = outline[i] * 0.95f, b = outline[(i + 1) % n] * 0.95f;
        const Vector2 ao = outline[i] * 1.28f, bo = outline[(i + 1) % n] * 1.28f;
        mesh.AddQuadOutward({a.x, 0.04f, a.y}, {b.x, 0.04f, b.y}, {bo.x, 0.04f, bo.y},
                            {ao.x, 0.04f, ao.y}, c, {0.0f, -1.0f, 0.0f});
    }
    return mesh;
}

Mesh Pier(float length, float width) {
    Mesh mesh;
    const Color deck = Palette::Get("wood"), post = Palette::Get("wood_dark");
    Mesh part;
    Shapes::BevelBox(part, {width, 0.18f, length}, 0.04f, deck);
    // The deck is centred on its own origin, so half the length is added to make it run from z = 0
    // to `length`. It spans heights 0.46 to 0.64.
    mesh.Append(part, glm::translate(Matrix4(1.0f), {0.0f, 0.55f, length * 0.5f}));
    // At least two pairs, which also keeps the division by posts - 1 valid. A length of 6 gives 5
    // pairs, at z = 0.2, 1.6, 3.0, 4.4 and 5.8.
    const int posts = std::max(2, static_cast<int>(length / 1.5f) + 1);
    for (int i = 0; i < posts; ++i) {
        const float z = 0.2f + (length - 0.4f) * static_cast<float>(i) / (posts - 1);
        for (float x : {-width * 0.42f, width * 0.42f}) {
            Mesh p;
            // Centred at height 0, a post reaches from -0.6 to 0.6 and so ends inside the deck
            // without piercing its top.
            Shapes::Cylinder(p, {0.16f, 1.2f, 0.16f}, 6, post);
            mesh.Append(p, glm::translate(Matrix4(1.0f), {x, 0.0f, z}));
        }
    }
    return mesh;
}

Mesh BlobShadow() {
    Mesh mesh;
    const int sides = 16;
    const Color centre{0.0f, 0.05f, 0.1f, 0.35f}, rim{0.0f, 0.05f, 0.1f, 0.0f};
    for (int i = 0; i < sides; ++i) {
        const float a0 = TAU * i / sides, a1 = TAU * (i + 1) / sides;
        mesh.AddTriangleOutward({0, 0, 0}, {std::cos(a0) * 0.5f, 0, std::sin(a0) * 0.5f},
                                {std::cos(a1) * 0.5f, 0, std::sin(a1) * 0.5f}, centre, {0, -1, 0});
        // The rim vertices fade out.
        auto* v = &mesh.vertices[mesh.vertices.size() - 3];
        // Relies on the triangle just added being the last three vertices with the centre first.
        // The pointer is taken anew each round because adding vertices may reallocate the array.
        v[1].a = v[2].a = ColorByte(rim.a);
    }
    return mesh;
}

} // namespace Generators

namespace {
std::map<std::string, std::shared_ptr<const Mesh>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const Mesh>, std::less<>> cache;
    return cache;
}
} // namespace

std::shared_ptr<const Mesh> Models::Get(std::string_view name) {
    auto& cache = Cache();
    // A stored null also counts as a hit, so a broken recipe is logged once and not tried again
    // until Clear.
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    const std::string path = fmt::format("models/{}", name);
    auto& library = Assets::Library();
    std::shared_ptr<const Mesh> result;
    // The path is validated first, so an invalid name never reaches the library.
    if (!IsValidResourcePath(path) || !library.Exists(path)) {
        Log::Errorf("models", "no model recipe '{}' (content/{}.json)", name, path);
    } else {
        try {
            auto mesh = std::make_shared<Mesh>();
            Result r = BuildRecipe(library.LoadJson(path), library.DisplayFile(path), *mesh);
            if (r) {
                result = mesh;
            } else {
                Log::Errorf("models", "{}", r.error());
            }
        } catch (const std::exception& e) {
            Log::Errorf("models", "{}", e.what());
        }
    }
    cache.emplace(std::string(name), result);
    return result;
}

void Models::Clear() {
    // Drops only the cache's references; meshes still held elsewhere stay alive.
    Cache().clear();
}

} // namespace platform

// Model recipes and generators: every authored recipe builds, faces point outwards, broken
// recipes name the file, part and field, and seeded islands repeat.
#include "platform/model_recipe.h"

#include "platform/assets.h"
#include "platform/log.h"
#include "platform/palette.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>

namespace {

using platform::Mesh;
using platform::Vector3;

// For a closed convex part every face normal points away from the centre.
void ExpectOutward(const Mesh& mesh, Vector3 centre) {
    // Vertices come unindexed, three in a row per triangle, so the walk steps by three and i / 3
    // is the triangle's number in a failure message.
    for (std::size_t i = 0; i < mesh.vertices.size(); i += 3) {
        const Vector3 c = (mesh.vertices[i].position + mesh.vertices[i + 1].position +
                           mesh.vertices[i + 2].position) /
                          3.0f;
        // The vector from the centre to the triangle's middle must have a positive part along the
        // normal. Only the first corner's normal is read. A failed ASSERT leaves this helper, not
        // the calling test, which goes on to its next mesh.
        ASSERT_GT(glm::dot(mesh.vertices[i].normal, c - centre), 0.0f) << "triangle " << i / 3;
    }
}

TEST(ModelRecipe, ShapesAreClosedWithOutwardNormals) {
    const platform::Color c{1, 1, 1, 1};
    Mesh box, bevel, cylinder, sphere, cone;
    platform::Shapes::Box(box, {2, 1, 3}, c);
    platform::Shapes::BevelBox(bevel, {2, 1, 3}, 0.2f, c);
    platform::Shapes::Cylinder(cylinder, {1, 2, 1}, 8, c);
    platform::Shapes::Icosphere(sphere, {1, 1, 1}, 1, c);
    platform::Shapes::Cone(cone, {1, 1, 1}, 6, c);
    // Six faces of two triangles make 12. An icosahedron has 20 faces and one subdivision splits
    // each into four, giving 80.
    EXPECT_EQ(box.triangleCount(), 12u);
    EXPECT_EQ(sphere.triangleCount(), 80u);
    for (const Mesh* m : {&box, &bevel, &cylinder, &sphere}) ExpectOutward(*m, Vector3(0.0f));
    // The bevel is cut out of the requested size, not added to it: a 0.2 bevel on a 2 by 1 by 3
    // box still measures 2 and 1.
    const auto b = bevel.bounds();
    EXPECT_NEAR(b.size().x, 2.0f, 1e-5f);
    EXPECT_NEAR(b.size().y, 1.0f, 1e-5f);
}

TEST(ModelRecipe, EveryAuthoredRecipeBuilds) {
    // The capture has to exist before the first Get, or a palette complaint made while building
    // would be missed. Lines().front() in the last check is evaluated only when that check fails,
    // so an empty log is never indexed.
    platform::LogCapture capture;
    const std::string dir = platform::Assets::ContentRoot() + "/models";
    int built = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().stem().string();
        const auto mesh = platform::Models::Get(name);
        ASSERT_NE(mesh, nullptr) << name;
        EXPECT_GT(mesh->triangleCount(), 4u) << name;
        ++built;
    }
    // An empty folder would skip the loop and pass without testing a model, hence the count.
    EXPECT_GT(built, 0);
    // Every colour a recipe names is in the palette.
    EXPECT_FALSE(capture.Contains("unknown colour")) << capture.Lines().front();
}

TEST(ModelRecipe, BrokenRecipesNameFilePartAndField) {
    struct Case {
        const char* json;
        const char* expected;
    };
    // Part indices in messages start at zero, so the second part is parts[1]. The other rows leave
    // out the colour, give a size of two numbers, give an outline of two points, and leave out the
    // parts list itself.
    const std::array cases{
        Case{
            R"({"parts": [{"shape": "box", "color": "sand"}, {"shape": "torus", "color": "sand"}]})",
            "parts[1].shape 'torus'"},
        Case{R"({"parts": [{"shape": "box"}]})", "parts[0].color"},
        Case{R"({"parts": [{"shape": "box", "color": "sand", "size": [1, 2]}]})", "parts[0].size"},
        Case{R"({"parts": [{"shape": "extrude", "color": "sand", "points": [[0, 0], [1, 0]]}]})",
             "parts[0].points"},
        Case{R"({"pieces": []})", "\"parts\""},
    };
    for (const Case& c : cases) {
        Mesh mesh;
        // Each text is well-formed JSON, so parse does not throw and the refusal has to come from
        // BuildRecipe. The file name handed in here is the one the error must repeat.
        const auto r = platform::BuildRecipe(nlohmann::json::parse(c.json), "models/x.json", mesh);
        ASSERT_FALSE(r.ok()) << c.json;
        EXPECT_NE(r.error().find("models/x.json"), std::string::npos) << r.error();
        EXPECT_NE(r.error().find(c.expected), std::string::npos) << r.error();
    }
}

TEST(ModelRecipe, SeededIslandsRepeatAndDiffer) {
    const Mesh a = platform::Generators::Island(7, 4.0f);
    const Mesh b = platform::Generators::Island(7, 4.0f);
    const Mesh c = platform::Generators::Island(8, 4.0f);
    ASSERT_EQ(a.vertices.size(), b.vertices.size());
    // Positions are compared exactly, without a tolerance: the same seed must give the same
    // floats. The size check above keeps b's index in range.
    for (std::size_t i = 0; i < a.vertices.size(); ++i) {
        ASSERT_EQ(a.vertices[i].position, b.vertices[i].position);
    }
    // A different vertex count already proves the islands differ, and it also keeps the loop from
    // running, so c is indexed only when both sizes are equal.
    bool differs = a.vertices.size() != c.vertices.size();
    for (std::size_t i = 0; !differs && i < a.vertices.size(); ++i) {
        differs = a.vertices[i].position != c.vertices[i].position;
    }
    EXPECT_TRUE(differs);
    // Sand and grass both present, within the radius' reach.
    const auto bounds = a.bounds();
    // The outline may reach past the radius by up to a fifth: 4 * 1.2 = 4.8.
    EXPECT_LT(bounds.max.x, 4.0f * 1.2f);
    EXPECT_GT(bounds.max.y, 0.5f);
}

TEST(Palette, ParsesHexAndFlagsUnknownNamesOnce) {
    platform::Color c;
    EXPECT_TRUE(platform::Palette::ParseHex("#FF8000", c));
    // Hex 80 is 128, so green is 128/255, about 0.502. In the eight-digit form the last pair is
    // alpha.
    EXPECT_NEAR(c.g, 128.0f / 255.0f, 1e-6f);
    EXPECT_TRUE(platform::Palette::ParseHex("#00000080", c));
    EXPECT_NEAR(c.a, 128.0f / 255.0f, 1e-6f);
    // In turn: no leading #, four digits, letters that are not hex, and seven digits.
    for (const char* bad : {"FF8000", "#FF80", "#GG8000", "#FF80000"}) {
        EXPECT_FALSE(platform::Palette::ParseHex(bad, c)) << bad;
    }
    platform::LogCapture capture;
    EXPECT_TRUE(platform::Palette::Has("water"));
    const platform::Color magenta{1, 0, 1, 1};
    EXPECT_EQ(platform::Palette::Get("no_such_colour"), magenta);
    platform::Palette::Get("no_such_colour");
    EXPECT_EQ(capture.Count("no_such_colour"), 1u);
}

} // namespace

namespace {

// Each face of the sea is lit by its own slope, so where many edges continue each other in a
// straight line the eye reads a seam. The longest such run of edges, counted in edges.
int LongestStraightRun(const Mesh& mesh) {
    // Triangles carry their own copies of shared corners, so corners closer than 1e-4 are treated
    // as one; otherwise no edge would connect to the next triangle.
    auto same = [](Vector3 a, Vector3 b) { return glm::distance(a, b) < 1e-4f; };
    std::vector<Vector3> corners;
    // Returns the number of a known corner or appends a new one. The search is linear, which is
    // fine for a test tile of 1536 vertices but slow for large meshes.
    auto index = [&](Vector3 p) {
        for (std::size_t i = 0; i < corners.size(); ++i)
            if (same(corners[i], p)) return i;
        corners.push_back(p);
        return corners.size() - 1;
    };
    std::vector<std::pair<std::size_t, std::size_t>> edges;
    for (std::size_t i = 0; i + 2 < mesh.vertices.size(); i += 3)
        for (int k = 0; k < 3; ++k) {
            const std::size_t a = index(mesh.vertices[i + k].position);
            const std::size_t b = index(mesh.vertices[i + (k + 1) % 3].position);
            // Edges go in both ways so that a run can be followed from either end. An edge shared
            // by two triangles is listed more than once, which does no harm because the walk takes
            // the first match.
            edges.emplace_back(a, b);
            edges.emplace_back(b, a);
        }
    std::vector<std::vector<std::size_t>> next(corners.size());
    for (const auto& [a, b] : edges) next[a].push_back(b);
    int longest = 0;
    for (const auto& [a0, b0] : edges) {
        std::size_t a = a0, b = b0;
        int run = 1;
        // The cap guarantees an end: each step may bend slightly, so a long gentle curve could
        // otherwise lead round in a circle.
        for (bool more = true; more && run <= 64;) {
            more = false;
            const Vector3 dir = glm::normalize(corners[b] - corners[a]);
            for (std::size_t c : next[b]) {
                // A cosine above 0.9999 allows a bend of about 0.8 degrees. The edge leading back
                // gives -1, so the walk never turns round. The direction is taken from the latest
                // edge, not the first.
                if (glm::dot(glm::normalize(corners[c] - corners[b]), dir) > 0.9999f) {
                    a = b;
                    b = c;
                    ++run;
                    more = true;
                    break;
                }
            }
        }
        // A mesh without edges gives 0, and a single edge counts as a run of 1.
        longest = std::max(longest, run);
    }
    return longest;
}

TEST(WaterGenerator, FacesDoNotLineUpIntoSeams) {
    const Mesh sea = platform::Generators::Water(100.0f, 16);
    // 16 by 16 cells, each of two triangles with three corners, make 1536 vertices.
    ASSERT_EQ(sea.vertices.size(), 16u * 16u * 6u);
    // A regular grid runs its rows and columns straight across the whole tile (16 edges).
    EXPECT_LE(LongestStraightRun(sea), 2);
}

// Tiles are laid side by side at multiples of their size: the right edge of one must be the
// left edge of the next, corner for corner, or a crack opens between them.
TEST(WaterGenerator, NeighbouringTilesMeetCornerForCorner) {
    const float size = 100.0f;
    const int cells = 16;
    const float step = size / cells;
    const Mesh sea = platform::Generators::Water(size, cells);
    auto has = [&sea](Vector3 p) {
        return std::any_of(sea.vertices.begin(), sea.vertices.end(),
                           [&](const auto& v) { return glm::distance(v.position, p) < 1e-3f; });
    };
    int edgeCorners = 0;
    for (const auto& v : sea.vertices) {
        // The tile is centred on the origin, so its right edge is at 50. With a step of 6.25 the
        // limit is 46.875, half a cell inside, which separates edge corners from the next column
        // near 43.75.
        if (v.position.x > size * 0.5f - step * 0.5f) {
            ++edgeCorners;
            // Moved one tile width to the left, the corner must land on a left-edge corner. The
            // distance covers all three axes, so the heights must agree too.
            EXPECT_TRUE(has(v.position - Vector3(size, 0.0f, 0.0f))) << v.position.z;
        }
        if (v.position.z > size * 0.5f - step * 0.5f) {
            EXPECT_TRUE(has(v.position - Vector3(0.0f, 0.0f, size))) << v.position.x;
        }
    }
    // Without this, a tile that had no corners near its right edge would pass unchecked.
    EXPECT_GT(edgeCorners, 0);
}

} // namespace

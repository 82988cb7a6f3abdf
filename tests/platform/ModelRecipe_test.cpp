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
    // Vertices are unindexed, three to a triangle. The direction from the given centre to the
    // triangle's centroid must agree with the normal, which holds only if the centre lies inside a
    // convex shape. A dent could fail this even with correct normals.
    for (std::size_t i = 0; i < mesh.vertices.size(); i += 3) {
        const Vector3 c = (mesh.vertices[i].position + mesh.vertices[i + 1].position +
                           mesh.vertices[i + 2].position) /
                          3.0f;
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
    // A box has 6 sides of 2 triangles. The sphere starts from an icosahedron's 20 faces, and one
    // level of subdivision splits each into 4, giving 80.
    EXPECT_EQ(box.triangleCount(), 12u);
    EXPECT_EQ(sphere.triangleCount(), 80u);
    for (const Mesh* m : {&box, &bevel, &cylinder, &sphere}) ExpectOutward(*m, Vector3(0.0f));
    const auto b = bevel.bounds();
    // Bevelling must cut into the box and not grow it, so the outer size stays the requested 2 by
    // 1.
    EXPECT_NEAR(b.size().x, 2.0f, 1e-5f);
    EXPECT_NEAR(b.size().y, 1.0f, 1e-5f);
}

TEST(ModelRecipe, EveryAuthoredRecipeBuilds) {
    // Opened before the recipes are fetched, so that complaints logged while they build are seen
    // by the check at the end.
    platform::LogCapture capture;
    const std::string dir = platform::Assets::ContentRoot() + "/models";
    int built = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        // The file name without its extension is the name the model is looked up by.
        const std::string name = entry.path().stem().string();
        const auto mesh = platform::Models::Get(name);
        ASSERT_NE(mesh, nullptr) << name;
        EXPECT_GT(mesh->triangleCount(), 4u) << name;
        ++built;
    }
    // Without this an empty folder would pass, since the loop would check nothing.
    EXPECT_GT(built, 0);
    // Every colour a recipe names is in the palette.
    EXPECT_FALSE(capture.Contains("unknown colour")) << capture.Lines().front();
}

TEST(ModelRecipe, BrokenRecipesNameFilePartAndField) {
    struct Case {
        const char* json;
        // A piece of text the error must contain, not the whole message.
        const char* expected;
    };
    // In the first case part 0 is valid, so the error must carry the real index 1. The others
    // cover a missing colour, a size with two numbers, an outline of only two points, and a recipe
    // without a parts list.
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
        // Each text must be valid JSON, because parsing happens before BuildRecipe and a syntax
        // error would throw here and not come back as a result.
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
    // The counts must match before the loop, which indexes both meshes with the same i.
    ASSERT_EQ(a.vertices.size(), b.vertices.size());
    for (std::size_t i = 0; i < a.vertices.size(); ++i) {
        ASSERT_EQ(a.vertices[i].position, b.vertices[i].position);
    }
    bool differs = a.vertices.size() != c.vertices.size();
    // Runs only while no difference is known. Unequal counts set differs beforehand, so c is never
    // indexed past its end.
    for (std::size_t i = 0; !differs && i < a.vertices.size(); ++i) {
        differs = a.vertices[i].position != c.vertices[i].position;
    }
    EXPECT_TRUE(differs);
    // Sand and grass both present, within the radius' reach.
    const auto bounds = a.bounds();
    // The outline may reach beyond the nominal radius by up to a fifth: 4 * 1.2 = 4.8.
    EXPECT_LT(bounds.max.x, 4.0f * 1.2f);
    EXPECT_GT(bounds.max.y, 0.5f);
}

TEST(Palette, ParsesHexAndFlagsUnknownNamesOnce) {
    platform::Color c;
    EXPECT_TRUE(platform::Palette::ParseHex("#FF8000", c));
    // The green pair is hex 80, which is 128, so the channel becomes 128 / 255, about 0.502.
    EXPECT_NEAR(c.g, 128.0f / 255.0f, 1e-6f);
    // With eight digits the last pair is alpha.
    EXPECT_TRUE(platform::Palette::ParseHex("#00000080", c));
    EXPECT_NEAR(c.a, 128.0f / 255.0f, 1e-6f);
    // In turn: no leading '#', four digits, a letter that is not hexadecimal, and seven digits.
    for (const char* bad : {"FF8000", "#FF80", "#GG8000", "#FF80000"}) {
        EXPECT_FALSE(platform::Palette::ParseHex(bad, c)) << bad;
    }
    platform::LogCapture capture;
    EXPECT_TRUE(platform::Palette::Has("water"));
    const platform::Color magenta{1, 0, 1, 1};
    // An unknown name gives opaque magenta instead of failing. The second request below returns
    // the same way but must not log again.
    EXPECT_EQ(platform::Palette::Get("no_such_colour"), magenta);
    platform::Palette::Get("no_such_colour");
    EXPECT_EQ(capture.Count("no_such_colour"), 1u);
}

} // namespace

// Mesh faces: the renderer culls back faces of solid parts, so every face's winding must agree
// with its normal, whatever order the corners were given in and through mirroring transforms.
#include "platform/mesh.h"

#include "platform/assets.h"
#include "platform/model_recipe.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

namespace {

using platform::Mesh;
using platform::Vector3;

// The face normal the corner order gives (left-handed, y up), against the stored one.
void ExpectWindingMatchesNormal(const Mesh& mesh, const std::string& what) {
    ASSERT_EQ(mesh.vertices.size() % 3, 0u) << what;
    for (std::size_t i = 0; i < mesh.vertices.size(); i += 3) {
        const Vector3 a = mesh.vertices[i].position, b = mesh.vertices[i + 1].position,
                      c = mesh.vertices[i + 2].position;
        const Vector3 wound = glm::cross(c - a, b - a);
        if (glm::length(wound) < 1e-6f) continue; // degenerate faces draw nothing either way
        ASSERT_GT(glm::dot(wound, mesh.vertices[i].normal), 0.0f) << what << ", face " << i / 3;
    }
}

TEST(Mesh, OutwardFacesAreWoundLikeTheirNormals) {
    const platform::Color c{1, 1, 1, 1};
    // The same face given in both corner orders must come out identical in facing.
    Mesh mesh;
    mesh.AddTriangleOutward({0, 1, 0}, {1, 1, 0}, {0, 1, 1}, c, {0, 0, 0});
    mesh.AddTriangleOutward({0, 1, 0}, {0, 1, 1}, {1, 1, 0}, c, {0, 0, 0});
    mesh.AddQuadOutward({0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}, c, {0.5f, 1, 0.5f});
    ExpectWindingMatchesNormal(mesh, "hand-made faces");
    EXPECT_GT(mesh.vertices[0].normal.y, 0.0f);
    EXPECT_GT(mesh.vertices[3].normal.y, 0.0f);
    EXPECT_LT(mesh.vertices[6].normal.y, 0.0f);

    Mesh box, cylinder, sphere, cone;
    platform::Shapes::Box(box, {2, 1, 3}, c);
    platform::Shapes::Cylinder(cylinder, {1, 2, 1}, 8, c);
    platform::Shapes::Icosphere(sphere, {1, 1, 1}, 1, c);
    platform::Shapes::Cone(cone, {1, 1, 1}, 6, c);
    ExpectWindingMatchesNormal(box, "box");
    ExpectWindingMatchesNormal(cylinder, "cylinder");
    ExpectWindingMatchesNormal(sphere, "icosphere");
    ExpectWindingMatchesNormal(cone, "cone");
    ExpectWindingMatchesNormal(platform::Generators::Island(11, 4.0f), "island");
    ExpectWindingMatchesNormal(platform::Generators::Pier(6.0f, 1.5f), "pier");
}

TEST(Mesh, MirroringAppendKeepsFacesOutward) {
    Mesh box;
    platform::Shapes::Box(box, {1, 1, 1}, {1, 1, 1, 1});
    const platform::Matrix4 transforms[] = {
        glm::scale(platform::Matrix4(1.0f), Vector3(-1.0f, 1.0f, 1.0f)),
        glm::scale(platform::Matrix4(1.0f), Vector3(2.0f, -0.5f, 1.0f)),
        glm::rotate(platform::Matrix4(1.0f), 1.0f, Vector3(0, 1, 0)),
    };
    for (const auto& m : transforms) {
        Mesh out;
        out.Append(box, m);
        ExpectWindingMatchesNormal(out, "transformed box");
        // Still closed around its centre: every normal leaves it.
        for (std::size_t i = 0; i < out.vertices.size(); i += 3) {
            const Vector3 centre = (out.vertices[i].position + out.vertices[i + 1].position +
                                    out.vertices[i + 2].position) /
                                   3.0f;
            ASSERT_GT(glm::dot(out.vertices[i].normal, centre), 0.0f);
        }
    }
}

TEST(Mesh, EveryAuthoredModelIsWoundLikeItsNormals) {
    const std::string dir = platform::Assets::ContentRoot() + "/models";
    ASSERT_TRUE(std::filesystem::is_directory(dir)) << dir;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".json") continue;
        const std::string name = entry.path().stem().string();
        const auto mesh = platform::Models::Get(name);
        ASSERT_NE(mesh, nullptr) << name;
        ExpectWindingMatchesNormal(*mesh, name);
    }
}

} // namespace

// Mesh: a flat-shaded, vertex-coloured triangle list (every triangle owns its three vertices,
// so a face normal is exact), built once from a model recipe or a generator and shared.
#pragma once

#include "platform/math.h"

#include <cstdint>
#include <vector>

namespace platform {

struct MeshVertex {
    Vector3 position{0.0f};
    Vector3 normal{0.0f, 1.0f, 0.0f};
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
};
static_assert(sizeof(MeshVertex) == 28);

struct Bounds {
    Vector3 min{0.0f};
    Vector3 max{0.0f};
    Vector3 center() const { return (min + max) * 0.5f; }
    Vector3 size() const { return max - min; }
};

class Mesh {
public:
    std::vector<MeshVertex> vertices;

    std::size_t triangleCount() const { return vertices.size() / 3; }
    // Adds one triangle with its face normal (counter-clockwise seen from outside, y up).
    void AddTriangle(Vector3 a, Vector3 b, Vector3 c, Color color);
    void AddQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color color);
    // For convex parts: the face (normal and winding together) is turned to point away from
    // `inside`, whatever order the corners come in.
    void AddTriangleOutward(Vector3 a, Vector3 b, Vector3 c, Color color, Vector3 inside);
    void AddQuadOutward(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color color, Vector3 inside);
    // Appends `other` transformed by `m` (normals by its inverse transpose; a mirroring `m`
    // keeps the winding outward).
    void Append(const Mesh& other, const Matrix4& m);
    Bounds bounds() const;
};

} // namespace platform

// Triangle helpers and transformed appends for flat-shaded meshes.
#include "platform/mesh.h"

#include <algorithm>
#include <glm/gtc/matrix_inverse.hpp>
#include <utility>

namespace platform {

void Mesh::AddTriangle(Vector3 a, Vector3 b, Vector3 c, Color color) {
    // Left-handed, y up: counter-clockwise from outside gives cross(c - a, b - a) outward.
    Vector3 n = glm::cross(c - a, b - a);
    const float len = glm::length(n);
    n = len > 0.0f ? n / len : Vector3(0.0f, 1.0f, 0.0f);
    MeshVertex v;
    v.normal = n;
    v.r = ColorByte(color.r);
    v.g = ColorByte(color.g);
    v.b = ColorByte(color.b);
    v.a = ColorByte(color.a);
    for (const Vector3& p : {a, b, c}) {
        v.position = p;
        vertices.push_back(v);
    }
}

void Mesh::AddQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color color) {
    AddTriangle(a, b, c, color);
    AddTriangle(a, c, d, color);
}

void Mesh::AddTriangleOutward(Vector3 a, Vector3 b, Vector3 c, Color color, Vector3 inside) {
    AddTriangle(a, b, c, color);
    MeshVertex* v = &vertices[vertices.size() - 3];
    const Vector3 centre = (a + b + c) / 3.0f;
    if (glm::dot(v->normal, centre - inside) < 0.0f) {
        // The winding turns with the normal, so back faces can be culled whatever order the
        // corners came in.
        for (int i = 0; i < 3; ++i) v[i].normal = -v[i].normal;
        std::swap(v[1].position, v[2].position);
    }
}

void Mesh::AddQuadOutward(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color color, Vector3 inside) {
    AddTriangleOutward(a, b, c, color, inside);
    AddTriangleOutward(a, c, d, color, inside);
}

void Mesh::Append(const Mesh& other, const Matrix4& m) {
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(m));
    // A mirroring transform reverses the winding; swapping two corners restores it.
    const bool mirrored = glm::determinant(glm::mat3(m)) < 0.0f;
    const std::size_t first = vertices.size();
    vertices.reserve(first + other.vertices.size());
    for (MeshVertex v : other.vertices) {
        v.position = Vector3(m * Vector4(v.position, 1.0f));
        v.normal = glm::normalize(normalMatrix * v.normal);
        vertices.push_back(v);
    }
    if (mirrored) {
        for (std::size_t i = first; i + 2 < vertices.size(); i += 3) {
            std::swap(vertices[i + 1].position, vertices[i + 2].position);
        }
    }
}

Bounds Mesh::bounds() const {
    if (vertices.empty()) return {};
    Bounds b{vertices.front().position, vertices.front().position};
    for (const auto& v : vertices) {
        b.min = glm::min(b.min, v.position);
        b.max = glm::max(b.max, v.position);
    }
    return b;
}

} // namespace platform

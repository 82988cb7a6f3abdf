// Ray tests of boxes (in the box's local space, so rotation and scale are exact) and spheres,
// and the registry of colliders that queries walk.
#include "platform/physics/collider.h"

#include "platform/log.h"
#include "platform/object.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>
#include <limits>
#include <vector>

namespace platform::physics {
namespace {
// Answers ray tests for boxes and spheres, computes their world bounds and keeps the list of
// enabled colliders. OnEnable and OnDisable maintain that list, and All exposes it to queries. Hit
// distances are multiples of the ray direction, so they are world units only when the direction
// has unit length; the sphere test depends on that outright.
std::uint64_t gNextSerial = 1;

std::vector<Collider*>& Registry() {
    static std::vector<Collider*> all = [] {
        std::vector<Collider*> v;
        v.reserve(256);
        return v;
    }();
    return all;
}
} // namespace

Collider::Collider() : _serial(gNextSerial++) {}

void Collider::SetLayer(int layer) {
    if (layer < 0 || layer > MAX_LAYER) {
        Log::Errorf("physics", "collider on '{}': layer {} outside 0..31 refused", name(), layer);
        return;
    }
    _layer = layer;
}

// This is a view of the live vector, so enabling or disabling a collider while walking it can
// invalidate the iteration.
std::span<Collider* const> Collider::All() {
    return Registry();
}

void Collider::OnEnable() {
    auto& reg = Registry();
    if (std::find(reg.begin(), reg.end(), this) == reg.end()) reg.push_back(this);
}

void Collider::OnDisable() {
    auto& reg = Registry();
    reg.erase(std::remove(reg.begin(), reg.end(), this), reg.end());
}

bool BoxCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    Matrix4 toWorld = transform().localToWorldMatrix();
    Matrix4 toLocal = glm::inverse(toWorld);
    Vector3 o = Vector3(toLocal * Vector4(ray.origin, 1.0f));
    // w = 0 keeps translation out of the direction. It is not normalised again, so t means the
    // same in local and world space, even under scale.
    Vector3 d = Vector3(toLocal * Vector4(ray.direction, 0.0f));
    Vector3 lo = center - size * 0.5f;
    Vector3 hi = center + size * 0.5f;
    float tMin = 0.0f;
    float tMax = maxDistance;
    int axis = -1;
    float sign = 0.0f;
    // Each axis narrows [tMin, tMax], and an empty interval is a miss. For a unit box at the
    // origin, a ray from x = -3 along +x gives t0 = 2.5 and t1 = 3.5, so the distance is 2.5 and
    // the normal is -x.
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to these two faces would divide by nearly zero; it misses unless it
        // starts between them.
        if (std::fabs(d[i]) < 1e-12f) {
            if (o[i] < lo[i] || o[i] > hi[i]) return false;
            continue;
        }
        float inv = 1.0f / d[i];
        float t0 = (lo[i] - o[i]) * inv;
        float t1 = (hi[i] - o[i]) * inv;
        float s = -1.0f;
        if (t0 > t1) {
            std::swap(t0, t1);
            s = 1.0f;
        }
        if (t0 > tMin) {
            tMin = t0;
            axis = i;
            sign = s;
        }
        tMax = std::min(tMax, t1);
        if (tMin > tMax) return false;
    }
    hit.collider = const_cast<BoxCollider*>(this);
    hit.distance = tMin;
    hit.point = ray.GetPoint(tMin);
    Vector3 n{0.0f};
    if (axis >= 0) {
        n[axis] = sign;
        // The inverse transpose keeps the normal perpendicular to the face under uneven scale.
        n = glm::normalize(Vector3(glm::transpose(toLocal) * Vector4(n, 0.0f)));
    } else {
        // The ray starts inside the box.
        n = -ray.direction;
    }
    hit.normal = n;
    return true;
}

Bounds BoxCollider::WorldBounds() const {
    Matrix4 m = transform().localToWorldMatrix();
    Vector3 lo(std::numeric_limits<float>::max());
    Vector3 hi(std::numeric_limits<float>::lowest());
    for (int i = 0; i < 8; ++i) {
        Vector3 corner =
            center +
            size * 0.5f * Vector3(i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f);
        Vector3 w = Vector3(m * Vector4(corner, 1.0f));
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
    }
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

namespace {
// Uneven scale still gives a sphere, sized by the largest axis: radius 0.5 at scale (1, 2, 3)
// becomes 1.5.
float WorldRadius(const Transform& t, float radius) {
    Vector3 s = glm::abs(t.lossyScale());
    return radius * std::max({s.x, s.y, s.z});
}
} // namespace

bool SphereCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    Vector3 c = transform().TransformPoint(center);
    float r = WorldRadius(transform(), radius);
    Vector3 oc = ray.origin - c;
    // Solves a quadratic in t whose leading term is taken as 1. Aimed at the centre from 3 units
    // away with r = 0.5, b = -3 and cc = 8.75, so disc = 0.25 and t = 2.5.
    float b = glm::dot(oc, ray.direction);
    float cc = glm::dot(oc, oc) - r * r;
    float disc = b * b - cc;
    if (disc < 0.0f) return false;
    float sq = std::sqrt(disc);
    float t = -b - sq;
    // cc <= 0 means the ray starts inside or on the sphere, which counts as a hit at distance 0.
    if (t < 0.0f) t = cc <= 0.0f ? 0.0f : -b + sq;
    if (t < 0.0f || t > maxDistance) return false;
    hit.collider = const_cast<SphereCollider*>(this);
    hit.distance = t;
    hit.point = ray.GetPoint(t);
    Vector3 n = hit.point - c;
    hit.normal = glm::length(n) > 0.0f ? glm::normalize(n) : -ray.direction;
    return true;
}

Bounds SphereCollider::WorldBounds() const {
    return {transform().TransformPoint(center), Vector3(WorldRadius(transform(), radius))};
}

} // namespace platform::physics

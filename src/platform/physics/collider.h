// Colliders: box and sphere volumes on objects, each on one physics layer. They answer ray
// queries in world space and report their world bounds. Enabled colliders on active objects
// take part in queries.
#pragma once

#include "platform/component.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/ray.h"

#include <cstdint>
#include <span>

namespace platform::physics {

class Collider;

struct RaycastHit {
    Collider* collider = nullptr;
    float distance = 0.0f;
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
};

class Collider : public Component {
public:
    Collider();

    int layer() const { return _layer; }
    // Outside 0..31 is refused (logged).
    void SetLayer(int layer);
    // Creation serial; breaks distance ties.
    std::uint64_t serial() const { return _serial; }

    virtual bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;
    virtual Bounds WorldBounds() const = 0;

    // Enabled colliders on active objects, in enable order.
    static std::span<Collider* const> All();

    void OnEnable() override;
    void OnDisable() override;

private:
    int _layer = 0;
    std::uint64_t _serial;
};

class BoxCollider : public Collider {
public:
    Vector3 center{0.0f};
    Vector3 size{1.0f};

    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    Bounds WorldBounds() const override;
};

class SphereCollider : public Collider {
public:
    Vector3 center{0.0f};
    float radius = 0.5f;

    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    Bounds WorldBounds() const override;
};

} // namespace platform::physics

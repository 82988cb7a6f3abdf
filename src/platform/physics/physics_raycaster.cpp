// Pointer raycasts through a camera, and the raycaster registry.
#include "platform/physics/physics_raycaster.h"

#include "platform/camera.h"
#include "platform/object.h"
#include "platform/physics/physics.h"

#include <algorithm>

namespace platform::physics {
namespace {
// Turns a pointer position into a world ray, collects the colliders it meets and appends them as
// UI results. Enabling and disabling a raycaster adds it to and removes it from one process-wide
// list. All exposes that list as a span over the vector's own storage, so a caller must not hold
// the span across an enable or disable.
std::vector<PhysicsRaycaster*>& Registry() {
    static std::vector<PhysicsRaycaster*> all = [] {
        std::vector<PhysicsRaycaster*> v;
        v.reserve(8);
        return v;
    }();
    return all;
}
} // namespace

Ray PhysicsRaycaster::ScreenPointToRay(Vector2 screen) const {
    if (const auto* cam = GetComponent<Camera>()) return cam->ScreenPointToRay(screen);
    return camera.ScreenPointToRay(transform(), screen);
}

Vector3 PhysicsRaycaster::WorldToScreenPoint(Vector3 world) const {
    if (const auto* cam = GetComponent<Camera>()) return cam->WorldToScreenPoint(world);
    return camera.WorldToScreenPoint(transform(), world);
}

void PhysicsRaycaster::Raycast(const ui::PointerEventData& pointer,
                               std::vector<ui::RaycastResult>& results) {
    Ray ray = ScreenPointToRay(pointer.position);
    const auto* cam = GetComponent<Camera>();
    // The fallback ray starts on the near plane, so only the stretch between the planes remains:
    // 1000 - 0.3 = 999.7 with the default clips.
    float maxDistance =
        cam ? cam->farClipPlane - cam->nearClipPlane : camera.farClip - camera.nearClip;
    // RaycastAll clears _hits, whereas results is only appended to, so hits already in it survive.
    Physics::RaycastAll(ray, maxDistance, eventMask, _hits);
    for (const RaycastHit& h : _hits) {
        ui::RaycastResult r;
        r.gameObject = &h.collider->gameObject();
        r.distance = h.distance;
        r.worldPosition = h.point;
        r.worldNormal = h.normal;
        r.screenPosition = pointer.position;
        r.module = this;
        results.push_back(r);
    }
}

std::span<PhysicsRaycaster* const> PhysicsRaycaster::All() {
    return Registry();
}

void PhysicsRaycaster::OnEnable() {
    auto& reg = Registry();
    // The search keeps a repeated enable from listing the same raycaster twice.
    if (std::find(reg.begin(), reg.end(), this) == reg.end()) reg.push_back(this);
}

void PhysicsRaycaster::OnDisable() {
    auto& reg = Registry();
    reg.erase(std::remove(reg.begin(), reg.end(), this), reg.end());
}

} // namespace platform::physics

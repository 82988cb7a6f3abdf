// Ray queries over the collider registry.
#include "platform/physics/physics.h"

#include "platform/object.h"

#include <algorithm>

namespace platform::physics::Physics {

// Finds what a ray hits by testing the enabled colliders whose layer is in the mask. RaycastAll
// replaces the contents of hits and sorts them nearest first; Raycast keeps just the nearest and
// leaves hit untouched on a miss. Both break equal distances by the lower creation serial, so
// enable order does not decide the result.
void RaycastAll(const Ray& ray, float maxDistance, LayerMask mask, std::vector<RaycastHit>& hits) {
    hits.clear();
    for (Collider* c : Collider::All()) {
        if (!c->isActiveAndEnabled() || !mask.Contains(c->layer())) continue;
        RaycastHit h;
        if (c->Raycast(ray, maxDistance, h)) hits.push_back(h);
    }
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider->serial() < b.collider->serial();
    });
}

bool Raycast(const Ray& ray, float maxDistance, LayerMask mask, RaycastHit& hit) {
    bool any = false;
    for (Collider* c : Collider::All()) {
        if (!c->isActiveAndEnabled() || !mask.Contains(c->layer())) continue;
        RaycastHit h;
        if (!c->Raycast(ray, maxDistance, h)) continue;
        // any is tested first because hit.collider may be null or stale until a first hit is
        // stored.
        if (!any || h.distance < hit.distance ||
            (h.distance == hit.distance && c->serial() < hit.collider->serial())) {
            hit = h;
            any = true;
        }
    }
    return any;
}

} // namespace platform::physics::Physics

// Scene queries: every collider a ray meets on the layers of a mask, nearest first (equal
// distances in collider creation order).
#pragma once

#include "platform/physics/collider.h"
#include "platform/physics/layer_mask.h"

#include <limits>
#include <vector>

namespace platform::physics {

namespace Physics {

// Clears `hits` and fills it; reuses its capacity.
void RaycastAll(const Ray& ray, float maxDistance, LayerMask mask, std::vector<RaycastHit>& hits);
// The nearest hit; false when none.
bool Raycast(const Ray& ray, float maxDistance, LayerMask mask, RaycastHit& hit);

} // namespace Physics

} // namespace platform::physics

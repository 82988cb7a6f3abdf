// PhysicsRaycaster: one per camera. It casts a pointer's screen position through its camera into
// the scene and fills a result list, nearest first, with hits on the layers of its own mask.
// The camera is the Camera on the same object; without one, the projection in `camera`.
#pragma once

#include "platform/component.h"
#include "platform/physics/collider.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/ray_camera.h"
#include "platform/ui/pointer_event_data.h"

#include <span>
#include <vector>

namespace platform::physics {

class PhysicsRaycaster : public Component, public ui::BaseRaycaster {
public:
    PhysicsRaycaster() { _hits.reserve(32); }

    RayCamera camera;
    LayerMask eventMask = LayerMask::Everything();

    // Appends this raycaster's hits to `results` (nearest first); reuses their capacity.
    void Raycast(const ui::PointerEventData& pointer, std::vector<ui::RaycastResult>& results);
    Ray ScreenPointToRay(Vector2 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;

    // Enabled raycasters on active objects, in enable order.
    static std::span<PhysicsRaycaster* const> All();

    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<RaycastHit> _hits;
};

} // namespace platform::physics

// RaycastForwarder: carries game-screen touches into the 3D scene. For each physics raycaster it
// casts the pointer and sends the event to that raycaster's nearest hit, if its layer is in the
// active mask; one forward never reaches an object twice. The active mask follows the
// IsDefaultTouchLayers preference (tutorial layers only while it is below 1).
#pragma once

#include "platform/component.h"
#include "platform/physics/layer_mask.h"
#include "platform/ui/pointer_event_data.h"

#include <vector>

namespace platform::physics {
class PhysicsRaycaster;
}

enum class PointerEventType : int { Drag = 0, Down = 1, Up = 2 };

class RaycastForwarder : public platform::Component {
public:
    static constexpr int LAYER_DEFAULT = 0;
    static constexpr int LAYER_WATER = 4;
    static constexpr int LAYER_TAPPABLE = 8;
    static constexpr int LAYER_TUTORIAL = 9;
    static constexpr int LAYER_GROUND = 10;

    RaycastForwarder();

    // The registered forwarder, or null.
    static RaycastForwarder* Instance();

    void notifyPointerDown(const platform::ui::PointerEventData& data);
    void notifyPointerUp(const platform::ui::PointerEventData& data);
    void notifyPointerDrag(const platform::ui::PointerEventData& data);

    platform::physics::LayerMask activeLayerMask() const { return _activeLayerMask; }

    platform::physics::LayerMask _defaultLayerMask =
        platform::physics::LayerMask::Of({LAYER_TAPPABLE, LAYER_TUTORIAL});
    platform::physics::LayerMask _tutorialLayerMask =
        platform::physics::LayerMask::Of({LAYER_TUTORIAL});
    platform::physics::LayerMask _noneMask{};

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Forward(const platform::ui::PointerEventData& data, PointerEventType type);
    void Send(const platform::ui::RaycastResult& hit, const platform::ui::PointerEventData& data,
              PointerEventType type);
    void OnTouchLayersChanged(const std::int32_t& value);

    platform::physics::LayerMask _activeLayerMask{};
    std::vector<platform::physics::PhysicsRaycaster*> rayCast3D;
    std::vector<platform::ui::RaycastResult> rayCast3DResult;
    std::vector<const platform::GameObject*> _sentTo;
    bool _registered = false;
};

// The pointer record handed to UI and scene handlers, and the raycast result it carries for the
// current position and for the press.
#pragma once

#include "platform/handle.h"
#include "platform/math.h"

namespace platform {
class GameObject;
}

namespace platform::ui {

// Anything that turns a screen point into hits: canvases and physics raycasters.
class BaseRaycaster {
public:
    virtual ~BaseRaycaster() = default;
};

struct RaycastResult {
    Ref<GameObject> gameObject;
    float distance = 0.0f;
    Vector3 worldPosition{0.0f};
    Vector3 worldNormal{0.0f};
    Vector2 screenPosition{0.0f};
    const BaseRaycaster* module = nullptr;

    bool IsValid() const { return gameObject.Get() != nullptr; }
    void Clear() { *this = RaycastResult{}; }
};

struct PointerEventData {
    int pointerId = 0;
    Vector2 position{0.0f};
    // Movement since the previous event of this pointer.
    Vector2 delta{0.0f};
    Vector2 pressPosition{0.0f};
    bool dragging = false;
    bool eligibleForClick = false;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    // The object that took the press, the object first hit, and the one that receives drags.
    Ref<GameObject> pointerPress;
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerDrag;
};

} // namespace platform::ui

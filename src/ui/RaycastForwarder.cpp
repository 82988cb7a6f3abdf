// Forwarding pointer events to the nearest hit of each raycaster.
#include "ui/RaycastForwarder.h"

#include "core/Saves.h"
#include "platform/camera.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_raycaster.h"
#include "platform/ui/execute_events.h"

#include <algorithm>

namespace {
// Holds the one registered forwarder, which turns a screen pointer event into calls on scene
// objects. Awake claims the slot and OnDestroy frees it. Each event is cast through every physics
// raycaster; the first hit of each goes to Send, which filters by layer, drops repeats and calls
// the matching handler. A saved touch-layer setting chooses between the default and the tutorial
// mask when it changes.
RaycastForwarder* gInstance = nullptr;
}

RaycastForwarder::RaycastForwarder() {
    // Reserved up front so that ordinary events reuse this storage instead of allocating.
    rayCast3D.reserve(8);
    rayCast3DResult.reserve(32);
    _sentTo.reserve(8);
}

RaycastForwarder* RaycastForwarder::Instance() {
    return gInstance;
}

void RaycastForwarder::Awake() {
    // The first forwarder to wake keeps the slot. A later one returns before setting _registered,
    // which also keeps it from subscribing in OnEnable.
    if (gInstance != nullptr && gInstance != this) {
        platform::Log::Warningf("RaycastForwarder", "a second forwarder on '{}' removes itself",
                                name());
        platform::GameObject::Destroy(&gameObject());
        return;
    }
    gInstance = this;
    _registered = true;
    // The default mask applies until OnTouchLayersChanged selects one.
    _activeLayerMask = _defaultLayerMask;
}

void RaycastForwarder::OnEnable() {
    if (!_registered) return;
    auto& pref = Modules::Saves::Saves::IsDefaultTouchLayers();
    // Removing before adding keeps a single subscription however often the object is enabled.
    pref.OnChanged.Remove(this, &RaycastForwarder::OnTouchLayersChanged);
    pref.OnChanged.Add(this, &RaycastForwarder::OnTouchLayersChanged);
}

void RaycastForwarder::OnDisable() {
    // Saves is asked for the setting only if it exists, as this can run when it has not been
    // created or is already gone.
    if (!_registered || !Modules::Saves::Saves::IsCreated()) return;
    Modules::Saves::Saves::IsDefaultTouchLayers().OnChanged.Remove(
        this, &RaycastForwarder::OnTouchLayersChanged);
}

void RaycastForwarder::OnDestroy() {
    // The check matters for a rejected duplicate: its destruction must not clear the slot of the
    // registered forwarder.
    if (gInstance == this) gInstance = nullptr;
}

void RaycastForwarder::OnTouchLayersChanged(const std::int32_t& value) {
    // 1 or more selects the default layers; 0 and negative values select the tutorial layers.
    _activeLayerMask = value >= 1 ? _defaultLayerMask : _tutorialLayerMask;
}

void RaycastForwarder::notifyPointerDown(const platform::ui::PointerEventData& data) {
    Forward(data, PointerEventType::Down);
}
void RaycastForwarder::notifyPointerUp(const platform::ui::PointerEventData& data) {
    Forward(data, PointerEventType::Up);
}
void RaycastForwarder::notifyPointerDrag(const platform::ui::PointerEventData& data) {
    Forward(data, PointerEventType::Drag);
}

// Runs one event through all raycasters. With no raycaster and no main camera the loop has nothing
// to visit and the event is dropped.
void RaycastForwarder::Forward(const platform::ui::PointerEventData& data, PointerEventType type) {
    auto all = platform::physics::PhysicsRaycaster::All();
    if (all.empty()) {
        // Every camera casts through a raycaster; the game camera gets one on first use.
        if (platform::Camera* cam = platform::Camera::main()) {
            cam->gameObject().AddComponent<platform::physics::PhysicsRaycaster>();
            platform::Log::Infof("RaycastForwarder", "raycaster added to camera '{}'", cam->name());
            // The list is fetched again so that the raycaster just added already serves this
            // event.
            all = platform::physics::PhysicsRaycaster::All();
        }
    }
    rayCast3D.assign(all.begin(), all.end());
    // Repeats are tracked per event only, so the same object can receive the next down, up or
    // drag.
    _sentTo.clear();
    for (platform::physics::PhysicsRaycaster* raycaster : rayCast3D) {
        // Each raycaster answers with its own nearest hit, never with a previous one's.
        rayCast3DResult.clear();
        raycaster->Raycast(data, rayCast3DResult);
        if (rayCast3DResult.empty()) continue;
        // Only the front hit is tried. If Send rejects it, for example for its layer, objects
        // behind it get nothing from this raycaster.
        Send(rayCast3DResult.front(), data, type);
    }
    rayCast3DResult.clear();
}

void RaycastForwarder::Send(const platform::ui::RaycastResult& hit,
                            const platform::ui::PointerEventData& data, PointerEventType type) {
    platform::GameObject* target = hit.gameObject.Get();
    // The hit refers to its object through a handle, which can come back empty.
    if (target == nullptr) return;
    auto* collider = target->GetComponent<platform::physics::Collider>();
    // The layer is read from the collider, so an object without one never receives the event.
    if (collider == nullptr || !_activeLayerMask.Contains(collider->layer())) return;
    // Two cameras that see the same object would otherwise deliver one press twice. The object is
    // recorded only after passing the layer test.
    if (std::find(_sentTo.begin(), _sentTo.end(), target) != _sentTo.end()) return;
    _sentTo.push_back(target);

    // Handlers get a copy carrying this raycaster's hit, so what they change does not reach the
    // caller's data or the next target.
    platform::ui::PointerEventData record = data;
    record.pointerCurrentRaycast = hit;
    namespace ev = platform::ui::ExecuteEvents;
    // The event type picks the handler interface, so a target that only handles drags is not
    // called for a down or an up.
    switch (type) {
    case PointerEventType::Up:
        ev::Execute<platform::ui::IPointerUpHandler>(
            target, [&](platform::ui::IPointerUpHandler& h) { h.OnPointerUp(record); });
        break;
    case PointerEventType::Down:
        ev::Execute<platform::ui::IPointerDownHandler>(
            target, [&](platform::ui::IPointerDownHandler& h) { h.OnPointerDown(record); });
        break;
    case PointerEventType::Drag:
        ev::Execute<platform::ui::IDragHandler>(
            target, [&](platform::ui::IDragHandler& h) { h.OnDrag(record); });
        break;
    }
}

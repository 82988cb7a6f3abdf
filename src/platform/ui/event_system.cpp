// Pointer state machine of the event system.
#include "platform/ui/event_system.h"

#include <algorithm>
#include <vector>

#include "platform/assets.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/execute_events.h"
#include "platform/ui/input_settings.h"

#include <glm/geometric.hpp>

namespace platform::ui {
namespace {
// Tracks each pressed pointer in a fixed slot from down to up and turns raw events into handler
// calls. Process looks up the slot by pointer id and passes the event to Press, Move or Release;
// Press picks the objects that the later two will address. gCurrent and gEnabled are shared by all
// instances, and OnEnable and OnDisable keep just the current one subscribed to raw input. Losing
// focus or disabling the current system sends its pressed pointers through Release as cancelled.
EventSystem* gCurrent = nullptr;
// Enabled event systems in the order they were enabled: when the current one goes (say with the
// loading scene), the earliest remaining one takes over.
std::vector<EventSystem*> gEnabled;
} // namespace

EventSystem* EventSystem::current() {
    return gCurrent;
}

void EventSystem::Awake() {
    // Overwrites whatever value the field held before Awake.
    dragThreshold = InputSettings::Current().dragThreshold;
}

void EventSystem::OnEnable() {
    // Enabling twice must not list the system twice.
    if (std::find(gEnabled.begin(), gEnabled.end(), this) == gEnabled.end())
        gEnabled.push_back(this);
    if (gCurrent == nullptr) gCurrent = this;
    if (gCurrent == this) {
        // Removing first keeps a repeated enable from subscribing the handler a second time.
        Input::onPointerEvent.Remove(this, &EventSystem::OnPointerEvent);
        Input::onPointerEvent.Add(this, &EventSystem::OnPointerEvent);
    }
}

void EventSystem::OnDisable() {
    gEnabled.erase(std::remove(gEnabled.begin(), gEnabled.end(), this), gEnabled.end());
    if (gCurrent != this) return;
    // Pressed objects get their pointer-up and end-drag while this system is still current, before
    // the successor takes over input.
    CancelAll();
    Input::onPointerEvent.Remove(this, &EventSystem::OnPointerEvent);
    gCurrent = nullptr;
    if (!gEnabled.empty()) {
        gCurrent = gEnabled.front();
        Input::onPointerEvent.Remove(gCurrent, &EventSystem::OnPointerEvent);
        Input::onPointerEvent.Add(gCurrent, &EventSystem::OnPointerEvent);
    }
}

void EventSystem::OnApplicationFocus(bool focused) {
    if (!focused) CancelAll();
}

// Testing `used` matters because a freed slot keeps its old pointerId until the next press resets
// it.
EventSystem::Slot* EventSystem::FindSlot(int id) {
    for (auto& s : _slots)
        if (s.used && s.data.pointerId == id) return &s;
    return nullptr;
}

// The result points into the slot, so it changes with later events and may describe another
// pointer once the slot is reused.
const PointerEventData* EventSystem::PressedPointer(int pointerId) const {
    for (const auto& s : _slots)
        if (s.used && s.data.pointerId == pointerId) return &s.data;
    return nullptr;
}

void EventSystem::Process(const PointerEvent& e) {
    Slot* slot = FindSlot(e.id);
    switch (e.phase) {
    case PointerPhase::Down: {
        // A second down for an id still pressed first ends the old press without a click, which
        // also frees its slot for the search below.
        if (slot != nullptr) Release(*slot, e.position, true);
        Slot* free = nullptr;
        for (auto& s : _slots)
            if (!s.used) {
                free = &s;
                break;
            }
        if (free == nullptr) {
            Log::Warningf("ui", "pointer {} ignored: {} pointers already down", e.id, MAX_POINTERS);
            return;
        }
        free->used = true;
        free->data = PointerEventData{};
        free->data.pointerId = e.id;
        Press(*free, e.position);
        break;
    }
    case PointerPhase::Move:
        if (slot != nullptr) Move(*slot, e.position);
        break;
    case PointerPhase::Up:
        if (slot != nullptr) Release(*slot, e.position, false);
        break;
    }
}

void EventSystem::CancelAll() {
    // Passing the last known position makes the final delta zero.
    for (auto& s : _slots)
        if (s.used) Release(s, s.data.position, true);
}

void EventSystem::Press(Slot& s, Vector2 position) {
    PointerEventData& d = s.data;
    d.position = position;
    d.pressPosition = position;
    d.delta = {0.0f, 0.0f};
    d.dragging = false;
    d.eligibleForClick = true;
    Canvas::RaycastAll(position, d.pointerCurrentRaycast);
    d.pointerPressRaycast = d.pointerCurrentRaycast;
    GameObject* hit = d.pointerCurrentRaycast.gameObject.Get();
    d.rawPointerPress = hit;

    GameObject* press = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        hit, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    // A press without a down handler still belongs to whatever would take its click.
    if (press == nullptr) press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    // The order of preference is down handler, click handler, then up handler, each searched from
    // the hit object upwards.
    if (press == nullptr) press = ExecuteEvents::GetEventHandler<IPointerUpHandler>(hit);
    d.pointerPress = press;
    d.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
    if (d.pointerDrag.Get() == nullptr)
        d.pointerDrag = ExecuteEvents::GetEventHandler<IBeginDragHandler>(hit);
}

void EventSystem::Move(Slot& s, Vector2 position) {
    PointerEventData& d = s.data;
    d.delta = position - d.position;
    d.position = position;
    Canvas::RaycastAll(position, d.pointerCurrentRaycast);
    GameObject* drag = d.pointerDrag.Get();
    if (drag == nullptr) return;
    // Distance is measured from the press, not summed over moves: with a threshold of 10, going
    // from (100, 100) to (106, 108) is exactly 10 and starts the drag.
    if (!d.dragging && glm::length(position - d.pressPosition) >= dragThreshold) {
        d.dragging = true;
        d.eligibleForClick = false;
        ExecuteEvents::Execute<IBeginDragHandler>(drag,
                                                  [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
    }
    // The handle is read again because OnBeginDrag may have destroyed the object. The move that
    // begins a drag also delivers its first OnDrag.
    if (d.dragging && d.pointerDrag.Get() != nullptr)
        ExecuteEvents::Execute<IDragHandler>(d.pointerDrag.Get(),
                                             [&](IDragHandler& h) { h.OnDrag(d); });
}

void EventSystem::Release(Slot& s, Vector2 position, bool cancelled) {
    PointerEventData& d = s.data;
    d.delta = position - d.position;
    d.position = position;
    // A cancelled release keeps the last raycast, as no click will be decided from it.
    if (!cancelled) Canvas::RaycastAll(position, d.pointerCurrentRaycast);

    GameObject* press = d.pointerPress.Get();
    ExecuteEvents::Execute<IPointerUpHandler>(press,
                                              [&](IPointerUpHandler& h) { h.OnPointerUp(d); });

    if (!cancelled && d.eligibleForClick && press != nullptr) {
        GameObject* over = ExecuteEvents::GetEventHandler<IPointerClickHandler>(
            d.pointerCurrentRaycast.gameObject.Get());
        // The click needs the same handler object under the release as took the press; sliding
        // between two children of one button still clicks it if the button took the press.
        if (over == press)
            ExecuteEvents::Execute<IPointerClickHandler>(
                press, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    }
    if (d.dragging && d.pointerDrag.Get() != nullptr)
        ExecuteEvents::Execute<IEndDragHandler>(d.pointerDrag.Get(),
                                                [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    d.dragging = false;
    d.eligibleForClick = false;
    d.pointerPress.Reset();
    d.pointerDrag.Reset();
    // The slot is freed last, so PressedPointer still finds the record while the handlers above
    // run.
    s.used = false;
}

} // namespace platform::ui

// Fixed-size storage of the frame's pointer events and pointer states (no allocation per frame).
#include "platform/input.h"

#include "platform/log.h"

#include <array>

namespace platform {

// Keeps two fixed arrays: the events of the current frame and the state of each pointer that is
// down. Deliver writes to both, while BeginFrame empties just the events, so a held pointer stays
// down across frames. The span from FrameEvents views the live array and is overwritten by later
// frames.
Event<PointerEvent> Input::onPointerEvent;

namespace {
struct PointerState {
    int id = 0;
    bool used = false;
    bool down = false;
    Vector2 position{0.0f};
};
std::array<PointerEvent, Input::MAX_FRAME_EVENTS> gEvents;
std::size_t gEventCount = 0;
std::array<PointerState, Input::MAX_POINTERS> gPointers;

// With `create`, takes the first unused slot for an unknown id; null then means 16 pointers are
// already held.
PointerState* Find(int id, bool create) {
    for (auto& p : gPointers) {
        if (p.used && p.id == id) return &p;
    }
    if (!create) return nullptr;
    for (auto& p : gPointers) {
        if (!p.used) {
            p = PointerState{id, true, false, {0.0f, 0.0f}};
            return &p;
        }
    }
    return nullptr;
}
} // namespace

std::span<const PointerEvent> Input::FrameEvents() {
    return {gEvents.data(), gEventCount};
}

bool Input::IsPointerDown(int id) {
    const PointerState* p = Find(id, false);
    return p && p->down;
}

Vector2 Input::PointerPosition(int id) {
    const PointerState* p = Find(id, false);
    return p ? p->position : Vector2{0.0f};
}

std::size_t Input::PointersDownCount() {
    std::size_t n = 0;
    for (const auto& p : gPointers) n += p.used && p.down ? 1 : 0;
    return n;
}

void Input::BeginFrame() {
    gEventCount = 0;
}

void Input::Deliver(const PointerEvent& e) {
    if (gEventCount < gEvents.size()) {
        gEvents[gEventCount++] = e;
    } else {
        Log::Warningf("input", "pointer event of pointer {} dropped: frame queue full", e.id);
    }
    // Runs even when the queue was full, so a dropped Up still releases its pointer.
    if (PointerState* p = Find(e.id, true)) {
        p->position = e.position;
        p->down = e.phase != PointerPhase::Up;
        // Frees the slot for another id; lookups of this id then find nothing.
        if (e.phase == PointerPhase::Up) p->used = false;
    }
}

void Input::Reset() {
    gEventCount = 0;
    gPointers = {};
}

} // namespace platform

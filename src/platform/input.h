// Raw pointer input: the down/move/up events the backend delivered this frame, and the state of
// each pointer. Tests script input through the headless backend.
#pragma once

#include "platform/event.h"
#include "platform/math.h"

#include <cstddef>
#include <span>

namespace platform {

enum class PointerPhase : unsigned char { Down, Move, Up };

struct PointerEvent {
    int id = 0;
    Vector2 position{0.0f};
    PointerPhase phase = PointerPhase::Down;
    bool operator==(const PointerEvent&) const = default;
};

class Input {
public:
    static constexpr std::size_t MAX_FRAME_EVENTS = 256;
    static constexpr std::size_t MAX_POINTERS = 16;

    // This frame's events in delivery order.
    static std::span<const PointerEvent> FrameEvents();
    static bool IsPointerDown(int id);
    // Last known position of a pointer (zero if never seen).
    static Vector2 PointerPosition(int id);
    static std::size_t PointersDownCount();

    // Raised by the engine for every delivered event, before Start of the frame.
    static Event<PointerEvent> onPointerEvent;

    // Engine use.
    static void BeginFrame();
    static void Deliver(const PointerEvent& e);
    static void Reset();
};

} // namespace platform

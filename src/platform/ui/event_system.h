// EventSystem: turns raw pointer events into UI events. The press goes to the topmost raycast
// target (bubbling to the first ancestor with a handler); drags begin past the drag threshold;
// a release sends pointer-up, then click (over the pressed object, no drag), then end-drag.
// Focus loss cancels every pressed pointer (pointer-up, then end-drag, no click).
#pragma once

#include "platform/component.h"
#include "platform/input.h"
#include "platform/ui/pointer_event_data.h"

#include <array>

namespace platform::ui {

class EventSystem : public Component {
public:
    static constexpr float DEFAULT_DRAG_THRESHOLD = 10.0f;
    static constexpr std::size_t MAX_POINTERS = 16;

    // The enabled event system (the first one enabled wins), or null.
    static EventSystem* current();

    // Device pixels a pointer travels from its press before a drag begins.
    float dragThreshold = DEFAULT_DRAG_THRESHOLD;

    // Handles one raw event now (the engine's pointer events arrive here too).
    void Process(const PointerEvent& e);
    // Releases every pressed pointer without a click.
    void CancelAll();
    // The live record of a pressed pointer, or null.
    const PointerEventData* PressedPointer(int pointerId) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationFocus(bool focused) override;

private:
    struct Slot {
        bool used = false;
        PointerEventData data;
    };

    void OnPointerEvent(const PointerEvent& e) { Process(e); }
    Slot* FindSlot(int id);
    void Press(Slot& s, Vector2 position);
    void Move(Slot& s, Vector2 position);
    void Release(Slot& s, Vector2 position, bool cancelled);

    std::array<Slot, MAX_POINTERS> _slots{};
};

} // namespace platform::ui

// Button: a clickable node with normal, pressed and disabled tints on its target graphic. It
// clicks only while it and every canvas group above it are interactable.
#pragma once

#include "platform/component.h"
#include "platform/event.h"
#include "platform/ui/event_handlers.h"

#include <string>
#include <string_view>

namespace platform::ui {

class Graphic;

class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
public:
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool interactable() const { return _interactable; }
    void SetInteractable(bool on);
    // Own flag and every canvas group above.
    bool IsInteractable() const;

    // The graphic tinted; defaults to the first graphic on the object.
    void SetTargetGraphic(Graphic* g) { _target = g; }
    Graphic* targetGraphic() const;

    Event<> onClick;

    // Cues every button sounds: `click` after a click whose listeners played nothing of their
    // own (a purchase sounds instead), `refused` for a tap while not interactable. Empty: none.
    static void SetCues(std::string_view click, std::string_view refused);

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerClick(PointerEventData& data) override;
    void OnEnable() override { ApplyTint(); }
    void OnDisable() override { _pressed = false; }

private:
    void ApplyTint();

    static inline std::string _clickCue;
    static inline std::string _refusedCue;

    Graphic* _target = nullptr;
    bool _interactable = true;
    bool _pressed = false;
};

} // namespace platform::ui

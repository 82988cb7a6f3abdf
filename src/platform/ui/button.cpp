// Button tinting and click delivery.
#include "platform/ui/button.h"

#include "platform/object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"

namespace platform::ui {

void Button::SetInteractable(bool on) {
    _interactable = on;
    ApplyTint();
}

bool Button::IsInteractable() const {
    return _interactable && CanvasGroup::IsInteractable(gameObject());
}

// Without an explicit target the graphic is looked up on each call, so one added later is found.
Graphic* Button::targetGraphic() const {
    return _target != nullptr ? _target : gameObject().GetComponent<Graphic>();
}

void Button::ApplyTint() {
    Graphic* g = targetGraphic();
    if (g == nullptr) return;
    // Disabled wins over pressed, so a press on a disabled button is recorded but not shown.
    g->tint = !IsInteractable() ? disabledColor : (_pressed ? pressedColor : normalColor);
}

void Button::OnPointerDown(PointerEventData&) {
    _pressed = true;
    ApplyTint();
}

void Button::OnPointerUp(PointerEventData&) {
    _pressed = false;
    ApplyTint();
}

void Button::OnPointerClick(PointerEventData&) {
    // Checked at the click, not at the press, so a button disabled in between does not fire.
    if (!IsInteractable()) return;
    onClick.Raise();
}

} // namespace platform::ui

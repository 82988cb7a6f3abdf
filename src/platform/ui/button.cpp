// Button tinting and click delivery.
#include "platform/ui/button.h"

#include "platform/audio/audio.h"
#include "platform/object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"

namespace platform::ui {

// Derives the graphic's tint from the button's flag, its canvas groups and the press state, and
// turns clicks into onClick and a cue. The tint is stored rather than computed per frame, so each
// change made here ends in ApplyTint.
void Button::SetInteractable(bool on) {
    _interactable = on;
    ApplyTint();
}

bool Button::IsInteractable() const {
    return _interactable && CanvasGroup::IsInteractable(gameObject());
}

Graphic* Button::targetGraphic() const {
    return _target != nullptr ? _target : gameObject().GetComponent<Graphic>();
}

void Button::ApplyTint() {
    Graphic* g = targetGraphic();
    if (g == nullptr) return;
    // Disabled wins over pressed: holding a refused button keeps disabledColor.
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

void Button::SetCues(std::string_view click, std::string_view refused) {
    _clickCue = click;
    _refusedCue = refused;
}

void Button::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) {
        if (!_refusedCue.empty()) Audio::Play(_refusedCue);
        return;
    }
    // If listeners raise the count from 7 to 8, they made their own sound and the click cue is
    // dropped.
    const std::int64_t plays = Audio::PlayCount();
    onClick.Raise();
    if (!_clickCue.empty() && Audio::PlayCount() == plays) Audio::Play(_clickCue);
}

} // namespace platform::ui

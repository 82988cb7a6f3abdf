// TouchDetecter3D behaviour.
#include "ui/TouchDetecter3D.h"

#include "ui/GameScreen.h"

// Raises OnClick on pointer-up unless a screen drag is under way. Enabling resets _canTap, since a
// drag's end goes unheard while disabled, and removes both handlers before adding them, so
// repeated enables leave one of each.
void TouchDetecter3D::OnEnable() {
    _canTap = true;
    GameScreen::OnScreenBeginDrag.Remove(this, &TouchDetecter3D::OnScreenBeginDrag);
    GameScreen::OnScreenEndDrag.Remove(this, &TouchDetecter3D::OnScreenEndDrag);
    GameScreen::OnScreenBeginDrag.Add(this, &TouchDetecter3D::OnScreenBeginDrag);
    GameScreen::OnScreenEndDrag.Add(this, &TouchDetecter3D::OnScreenEndDrag);
}

void TouchDetecter3D::OnDisable() {
    GameScreen::OnScreenBeginDrag.Remove(this, &TouchDetecter3D::OnScreenBeginDrag);
    GameScreen::OnScreenEndDrag.Remove(this, &TouchDetecter3D::OnScreenEndDrag);
}

void TouchDetecter3D::OnPointerUp(platform::ui::PointerEventData& data) {
    if (_canTap) OnClick.Raise(data);
}

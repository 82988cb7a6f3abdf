// Notch inset of the top-bar cell.
#include "ui/IPhoneXCell.h"

#include "platform/object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_info.h"

// Recomputes the cell height from the size recorded on the first enable plus the top inset, then
// lowers the button from its recorded position by however much that height exceeds
// BUTTON_BASE_HEIGHT.
void IPhoneXCell::OnEnable() {
    using platform::ui::ScreenInfo;
    auto* rt = GetComponent<platform::ui::RectTransform>();
    if (rt == nullptr) return;
    if (!_recorded) {
        _recorded = true;
        _baseHeight = rt->sizeDelta().y;
        if (_button != nullptr) _baseButtonPosition = _button->anchoredPosition();
    }
    platform::Rect safe = ScreenInfo::safeArea();
    // What remains above the safe area's top edge: height 2400 with a safe area at y 60 and 2220
    // high leaves 120 px, which a canvas scale factor of 2 turns into 60 units.
    float insetPx = ScreenInfo::height() - (safe.height + safe.y);
    const platform::ui::Canvas* canvas = rt->FindCanvas();
    float inset = insetPx / (canvas != nullptr ? canvas->scaleFactor() : 1.0f);
    float height = _baseHeight + inset;
    rt->SetSizeDelta({rt->sizeDelta().x, height});
    if (_button != nullptr)
        _button->SetAnchoredPosition(_baseButtonPosition -
                                     platform::Vector2(0.0f, height - BUTTON_BASE_HEIGHT));
}

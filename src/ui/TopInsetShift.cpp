// Notch inset of a HUD piece under the top bar.
#include "ui/TopInsetShift.h"

#include "platform/object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_info.h"

// Lowers the piece from its recorded base by the strip above the safe area, converted from pixels
// to canvas units.
void TopInsetShift::OnEnable() {
    using platform::ui::ScreenInfo;
    auto* rt = GetComponent<platform::ui::RectTransform>();
    if (rt == nullptr) return;
    if (!_recorded) {
        _recorded = true;
        _basePosition = rt->anchoredPosition();
    }
    const platform::Rect safe = ScreenInfo::safeArea();
    // Height 2400 with a safe area 2240 high from y 60 gives 100 pixels; at scale factor 2 that is
    // 50 units.
    const float insetPx = ScreenInfo::height() - (safe.height + safe.y);
    const platform::ui::Canvas* canvas = rt->FindCanvas();
    const float inset = insetPx / (canvas != nullptr ? canvas->scaleFactor() : 1.0f);
    rt->SetAnchoredPosition(_basePosition - platform::Vector2(0.0f, inset));
}

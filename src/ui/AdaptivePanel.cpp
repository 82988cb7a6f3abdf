// Safe-area anchoring.
#include "ui/AdaptivePanel.h"

#include "platform/object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_info.h"

// Turns the safe area into anchors, as fractions of the screen: a safe height from 100 to 1900 on
// a 2000 screen gives 0.05 to 0.95.
void AdaptivePanel::OnEnable() {
    using platform::ui::ScreenInfo;
    platform::Rect safe = ScreenInfo::safeArea();
    if (safe == _lastSafeArea) return;
    auto* rt = GetComponent<platform::ui::RectTransform>();
    if (rt == nullptr) return;
    platform::Vector2 size = ScreenInfo::size();
    rt->SetAnchors({safe.xMin() / size.x, safe.yMin() / size.y},
                   {safe.xMax() / size.x, safe.yMax() / size.y});
    // Stored only after anchoring, so a panel without a RectTransform tries again next time.
    _lastSafeArea = safe;
}

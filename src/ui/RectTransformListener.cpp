// Size polling of RectTransformListener.
#include "ui/RectTransformListener.h"

#include "platform/object.h"
#include "platform/ui/rect_transform.h"

// Compares the current size with the last one seen; the negative starting width marks the first
// reading, which is stored without raising OnRectChanged.
void RectTransformListener::LateUpdate() {
    auto* rt = GetComponent<platform::ui::RectTransform>();
    if (rt == nullptr) return;
    platform::Vector2 size = rt->Size();
    if (size == _lastSize) return;
    bool first = _lastSize.x < 0.0f;
    _lastSize = size;
    if (!first) OnRectChanged.Raise();
}

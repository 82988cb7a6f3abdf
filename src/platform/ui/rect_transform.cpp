// Anchor arithmetic of RectTransform and the walk up to the canvas.
#include "platform/ui/rect_transform.h"

#include "platform/object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/screen_info.h"

#include <array>

namespace platform::ui {

// Stores a node's layout values and turns them into pixels on request. The single-value setters
// and SetAnchors raise OnChanged only for a real change, so writing the same value again costs
// listeners nothing. Screen rectangles are not cached: ScreenRect climbs the parents and then
// applies ComputeRect from the top down, so a change in an ancestor shows up in the next query.
void RectTransform::SetAnchorMin(Vector2 v) {
    if (v == _anchorMin) return;
    _anchorMin = v;
    Changed();
}
void RectTransform::SetAnchorMax(Vector2 v) {
    if (v == _anchorMax) return;
    _anchorMax = v;
    Changed();
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    if (min == _anchorMin && max == _anchorMax) return;
    _anchorMin = min;
    _anchorMax = max;
    Changed();
}
void RectTransform::SetPivot(Vector2 v) {
    if (v == _pivot) return;
    _pivot = v;
    Changed();
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
    if (v == _anchoredPosition) return;
    _anchoredPosition = v;
    Changed();
}
void RectTransform::SetSizeDelta(Vector2 v) {
    if (v == _sizeDelta) return;
    _sizeDelta = v;
    Changed();
}
// Raises one event for all five values, even if the node was already stretched.
void RectTransform::SetFullStretch() {
    _anchorMin = {0.0f, 0.0f};
    _anchorMax = {1.0f, 1.0f};
    _pivot = {0.5f, 0.5f};
    _anchoredPosition = {0.0f, 0.0f};
    _sizeDelta = {0.0f, 0.0f};
    Changed();
}

// For a 400x200 parent at the origin, scale 2, centred anchors and pivot, position (10, 0) and
// size delta (100, 40): the size is 200x80, the pivot lands at (220, 100) and the rectangle starts
// at (120, 60).
Rect RectTransform::ComputeRect(const Rect& parentPx, float scale) const {
    Vector2 pMin{parentPx.x, parentPx.y};
    Vector2 pSize{parentPx.width, parentPx.height};
    Vector2 aMin = pMin + pSize * _anchorMin;
    Vector2 aMax = pMin + pSize * _anchorMax;
    Vector2 size = (aMax - aMin) + _sizeDelta * scale;
    Vector2 pivotPos = aMin + (aMax - aMin) * _pivot + _anchoredPosition * scale;
    Vector2 min = pivotPos - size * _pivot;
    return {min.x, min.y, size.x, size.y};
}

RectTransform* RectTransform::ParentRect() const {
    Transform* p = transform().parent();
    return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::FindCanvas() const {
    for (Transform* t = &transform(); t != nullptr; t = t->parent()) {
        if (auto* c = t->gameObject().GetComponent<Canvas>()) return c;
    }
    return nullptr;
}

Rect RectTransform::ScreenRect() const {
    // Walk up to the canvas (or the top of the chain), then lay the rectangles out downwards.
    constexpr std::size_t MAX_DEPTH = 64;
    std::array<const RectTransform*, MAX_DEPTH> chain{};
    std::size_t n = 0;
    // The canvas node itself stays out of the chain, because its rectangle comes from
    // Canvas::ScreenRect().
    const Canvas* canvas = nullptr;
    for (const RectTransform* r = this; r != nullptr && n < MAX_DEPTH; r = r->ParentRect()) {
        if (auto* c = r->gameObject().GetComponent<Canvas>()) {
            canvas = c;
            break;
        }
        chain[n++] = r;
    }
    Rect rect =
        canvas ? canvas->ScreenRect() : Rect{0, 0, ScreenInfo::width(), ScreenInfo::height()};
    float scale = canvas ? canvas->scaleFactor() : 1.0f;
    // The chain runs from this node upwards, so it is walked backwards to have each parent's
    // rectangle ready first.
    for (std::size_t i = n; i-- > 0;) rect = chain[i]->ComputeRect(rect, scale);
    return rect;
}

Vector2 RectTransform::Size() const {
    Rect r = ScreenRect();
    const Canvas* c = FindCanvas();
    float scale = c ? c->scaleFactor() : 1.0f;
    return {r.width / scale, r.height / scale};
}

} // namespace platform::ui

// Child placement of layout groups.
#include "platform/ui/layout_group.h"

#include "platform/object.h"
#include "platform/ui/rect_transform.h"

namespace platform::ui {

// Places the active children that have a RectTransform one after another, using an offset that
// starts at the leading padding and grows by each child's size. Children are anchored to the
// parent's top left with y pointing up, so positions further down are negative.
void LayoutGroup::Rebuild() {
    auto* self = gameObject().GetComponent<RectTransform>();
    if (self == nullptr) return;
    bool vertical = axis == Axis::Vertical;
    float offset = vertical ? padding.z : padding.x;
    bool first = true;
    for (Transform* child : transform().children()) {
        GameObject& o = child->gameObject();
        if (!o.activeSelf()) continue;
        auto* rt = o.GetComponent<RectTransform>();
        if (rt == nullptr) continue;
        // Spacing goes before every placed child but the first, so none trails the last one.
        if (!first) offset += spacing;
        first = false;
        Vector2 size = rt->sizeDelta();
        Vector2 pivot = rt->pivot();
        rt->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        if (vertical) {
            // Converts the wanted top left corner to the pivot's position: with offset 10, height
            // 40 and pivot.y 0.5, y is -30.
            rt->SetAnchoredPosition(
                {padding.x + pivot.x * size.x, -(offset + (1.0f - pivot.y) * size.y)});
            offset += size.y;
        } else {
            rt->SetAnchoredPosition(
                {offset + pivot.x * size.x, -(padding.z + (1.0f - pivot.y) * size.y)});
            offset += size.x;
        }
    }
    if (!fitToContent) return;
    Vector2 sd = self->sizeDelta();
    if (vertical)
        sd.y = offset + padding.w;
    else
        sd.x = offset + padding.y;
    self->SetSizeDelta(sd);
}

} // namespace platform::ui

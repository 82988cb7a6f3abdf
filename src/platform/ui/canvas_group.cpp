// The walk that combines canvas groups through ancestors.
#include "platform/ui/canvas_group.h"

#include "platform/object.h"

#include <algorithm>

namespace platform::ui {
namespace {
// Climbs from a node to the root of its tree and folds the enabled groups on the way into one
// value. Each fold starts from the neutral value, so a node without groups is opaque, interactable
// and blocks raycasts. A group with ignoreParentGroups still counts itself before it ends the
// climb.
template <class F>
void ForEachGroup(const GameObject& node, F&& fn) {
    for (const Transform* t = &node.transform(); t != nullptr; t = t->parent()) {
        const auto* g = t->gameObject().GetComponent<CanvasGroup>();
        if (g == nullptr || !g->enabled()) continue;
        fn(*g);
        if (g->ignoreParentGroups) return;
    }
}
} // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& node) {
    float a = 1.0f;
    // Clamping each factor keeps an alpha above 1 from cancelling the fade of another group.
    ForEachGroup(node, [&](const CanvasGroup& g) { a *= std::clamp(g.alpha, 0.0f, 1.0f); });
    return a;
}

bool CanvasGroup::IsInteractable(const GameObject& node) {
    bool on = true;
    ForEachGroup(node, [&](const CanvasGroup& g) { on = on && g.interactable; });
    return on;
}

bool CanvasGroup::BlocksRaycasts(const GameObject& node) {
    bool on = true;
    ForEachGroup(node, [&](const CanvasGroup& g) { on = on && g.blocksRaycasts; });
    return on;
}

} // namespace platform::ui

// Canvas scaling, the canvas registry and the hit test walk.
#include "platform/ui/canvas.h"

#include "platform/object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_info.h"

#include <algorithm>
#include <vector>

namespace platform::ui {
namespace {
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases = [] {
        std::vector<Canvas*> v;
        v.reserve(16);
        return v;
    }();
    return canvases;
}

// Walks depth first, parents before children and siblings in order. Each hit overwrites the last
// one in out, so the topmost graphic remains at the end.
struct HitWalk {
    Vector2 point;
    float scale;
    const Canvas* canvas;
    RaycastResult* out;
    bool hit = false;

    void Visit(const GameObject& o, const Rect& parentRect, bool blocks) {
        // Leaving here skips the whole subtree, not just this object.
        if (!o.activeInHierarchy() || o.IsDestroyRequested()) return;
        if (const auto* g = o.GetComponent<CanvasGroup>(); g && g->enabled()) {
            // Normally one group that does not block switches off everything below it;
            // ignoreParentGroups starts afresh from the group's own flag.
            blocks = g->ignoreParentGroups ? g->blocksRaycasts : (blocks && g->blocksRaycasts);
        }
        Rect rect = parentRect;
        // The canvas object itself keeps the screen rectangle, and a node without a RectTransform
        // hands its parent's on unchanged.
        if (const auto* rt = o.GetComponent<RectTransform>(); rt && &o != &canvas->gameObject())
            rect = rt->ComputeRect(parentRect, scale);
        // Children are still visited when this is false, because a group further down may ignore
        // its parents and block again.
        if (blocks) {
            for (const auto& c : o.components()) {
                const auto* graphic = dynamic_cast<const Graphic*>(c.get());
                if (graphic == nullptr || !graphic->isActiveAndEnabled() || !graphic->raycastTarget)
                    continue;
                // All graphics of an object share this rectangle, so one miss settles the rest.
                // Children are tested regardless, since they may reach outside it.
                if (!rect.Contains(point)) break;
                // Later in the walk is drawn later, so it is on top.
                out->gameObject = Ref<GameObject>(const_cast<GameObject*>(&o));
                out->distance = 0.0f;
                out->screenPosition = point;
                out->worldPosition = Vector3(point, 0.0f);
                out->worldNormal = Vector3(0.0f, 0.0f, -1.0f);
                out->module = canvas;
                hit = true;
                break;
            }
        }
        for (const Transform* child : o.transform().children())
            Visit(child->gameObject(), rect, blocks);
    }
};
} // namespace

// Only the width counts: a 1920 pixel screen with a reference width of 960 gives 2. The fallback
// keeps a zero or negative reference out of the division.
float Canvas::scaleFactor() const {
    float refW = referenceResolution.x > 0.0f ? referenceResolution.x : REFERENCE_WIDTH;
    return ScreenInfo::width() / refW;
}

Rect Canvas::ScreenRect() const {
    return {0.0f, 0.0f, ScreenInfo::width(), ScreenInfo::height()};
}

// On a miss, out is left as the caller passed it.
bool Canvas::RaycastTop(Vector2 screenPoint, RaycastResult& out) const {
    HitWalk walk{screenPoint, scaleFactor(), this, &out};
    walk.Visit(gameObject(), ScreenRect(), true);
    return walk.hit;
}

std::span<Canvas* const> Canvas::All() {
    return Registry();
}

bool Canvas::RaycastAll(Vector2 screenPoint, RaycastResult& out) {
    out.Clear();
    bool any = false;
    int bestOrder = 0;
    for (Canvas* c : Registry()) {
        // Nested canvases are walked with their root.
        bool nested = false;
        // An ancestor's Canvas counts even when disabled. A nested canvas's own sortingOrder is
        // not consulted here.
        for (Transform* t = c->transform().parent(); t != nullptr; t = t->parent())
            if (t->gameObject().GetComponent<Canvas>() != nullptr) nested = true;
        if (nested) continue;
        RaycastResult r;
        if (!c->RaycastTop(screenPoint, r)) continue;
        // Ties go to the canvas enabled later: with hits at orders 0, 5 and 5 the third is kept.
        // Testing any first lets a canvas of negative order win when it is the only hit.
        if (!any || c->sortingOrder >= bestOrder) {
            out = r;
            bestOrder = c->sortingOrder;
            any = true;
        }
    }
    return any;
}

void Canvas::Awake() {
    // Makes room up front so that early frames need not grow the list.
    _drawList.Reserve(512);
}

void Canvas::OnEnable() {
    auto& reg = Registry();
    if (std::find(reg.begin(), reg.end(), this) == reg.end()) reg.push_back(this);
    UiDrawLists::Register(&_drawList);
}

// Both registries hold plain pointers, so the canvas and its draw list leave them together.
void Canvas::OnDisable() {
    auto& reg = Registry();
    reg.erase(std::remove(reg.begin(), reg.end(), this), reg.end());
    UiDrawLists::Unregister(&_drawList);
}

} // namespace platform::ui

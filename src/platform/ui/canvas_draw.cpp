// Filling a canvas's draw list: one walk in draw order that lays out layout groups, combines
// group alpha and emits images (simple, nine-sliced, filled, radial) and text (glyph quads,
// outline first). Nothing is allocated once the list has grown to its working size.
#include "platform/font_atlas.h"
#include "platform/object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite_atlas.h"
#include "platform/ui/text.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {
namespace {

// Turns the object tree under a root canvas into triangles in device pixels. RebuildDrawList
// empties the list and starts a DrawWalk, which passes each node's rectangle and combined alpha
// down to its children and hands visible graphics to DrawImage or DrawText. Those choose a shape
// and append it to the one shared list. Triangles land in the order of the walk, parents before
// children and earlier siblings before later ones, so changing that order changes what covers
// what. The sprite atlas must be ready before the walk, because images look up their texture
// coordinates during it.
constexpr float PI = 3.14159265358979f;
constexpr std::uint8_t OUTLINE_EDGE = FontAtlas::ON_EDGE - 36;

// The clamp comes first because a channel outside 0..1 would wrap in the cast to eight bits.
// Rounding is to nearest, so 0.5 (127.5) becomes 128.
std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

UiVertex V(float x, float y, float u, float v, Color c) {
    UiVertex out;
    out.x = x;
    out.y = y;
    out.u = u;
    out.v = v;
    out.r = Byte(c.r);
    out.g = Byte(c.g);
    out.b = Byte(c.b);
    out.a = Byte(c.a);
    return out;
}

// A quad from (x0, y0) to (x1, y1) (y up) with u0..u1 and v1 at the bottom, v0 at the top.
void Quad(UiDrawList& list, float x0, float y0, float x1, float y1, float u0, float v0, float u1,
          float v1, Color c) {
    // Dropping empty quads here lets callers pass a fill of 0 or a nine-slice without a middle and
    // emit no vertices for it.
    if (x1 <= x0 || y1 <= y0) return;
    list.AddQuad(V(x0, y0, u0, v1, c), V(x1, y0, u1, v1, c), V(x1, y1, u1, v0, c),
                 V(x0, y1, u0, v0, c));
}

void Sliced(UiDrawList& list, const Rect& r, const SpriteInfo& s, float scale, Color c) {
    // The border may take at most half of each side, so opposite corners meet instead of
    // overlapping. With a border of 20, scale 2 and a 60×200 rectangle, b is 30 rather than 40;
    // the middle column then has no width and Quad skips it.
    float b = std::min({s.border * scale, r.width * 0.5f, r.height * 0.5f});
    // The border's share of the sprite, converted to its span in the atlas: 16 of 64 units over a
    // u range of 0.5 gives 0.125. It does not shrink with b, so squeezed corners are scaled down,
    // not cropped.
    float bu = s.size > 0.0f ? s.border / s.size * (s.u1 - s.u0) : 0.0f;
    float bv = s.size > 0.0f ? s.border / s.size * (s.v1 - s.v0) : 0.0f;
    const float xs[4] = {r.xMin(), r.xMin() + b, r.xMax() - b, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + b, r.yMax() - b, r.yMax()};
    const float us[4] = {s.u0, s.u0 + bu, s.u1 - bu, s.u1};
    // v runs down the page: the bottom row of the screen is the last row of the sprite.
    const float vs[4] = {s.v1, s.v1 - bv, s.v0 + bv, s.v0};
    for (int iy = 0; iy < 3; ++iy)
        for (int ix = 0; ix < 3; ++ix)
            Quad(list, xs[ix], ys[iy], xs[ix + 1], ys[iy + 1], us[ix], vs[iy + 1], us[ix + 1],
                 vs[iy], c);
}

void Radial(UiDrawList& list, const Rect& r, const SpriteInfo& s, float fill, Color c) {
    if (fill <= 0.0f) return;
    Vector2 center = r.center();
    auto at = [&](float angle) {
        // From the top, clockwise, out to the rectangle's edge.
        Vector2 dir{std::sin(angle), std::cos(angle)};
        // Distances along the ray to the side edges and to the top or bottom edge; the smaller one
        // is where the ray leaves the rectangle. In a 200×100 rectangle at 45° they are about 141
        // and 71, which gives the point (50, 50) from the centre. A ray parallel to an edge never
        // meets it, so the huge value keeps that distance out of the minimum.
        float tx = std::fabs(dir.x) > 1e-6f ? (r.width * 0.5f) / std::fabs(dir.x) : 1e30f;
        float ty = std::fabs(dir.y) > 1e-6f ? (r.height * 0.5f) / std::fabs(dir.y) : 1e30f;
        Vector2 p = center + dir * std::min(tx, ty);
        float ku = (p.x - r.xMin()) / r.width, kv = (r.yMax() - p.y) / r.height;
        return V(p.x, p.y, s.u0 + (s.u1 - s.u0) * ku, s.v0 + (s.v1 - s.v0) * kv, c);
    };
    UiVertex mid = V(center.x, center.y, (s.u0 + s.u1) * 0.5f, (s.v0 + s.v1) * 0.5f, c);
    std::uint32_t m = list.AddVertex(mid);
    // A full turn has 48 steps, and rounding up keeps a step at 7.5° or less: a fill of 0.25 takes
    // 12. Neighbouring triangles share their edge vertex through prev, so a full turn needs 50
    // vertices.
    int segments = std::max(1, static_cast<int>(std::ceil(fill * 48.0f)));
    std::uint32_t prev = list.AddVertex(at(0.0f));
    for (int i = 1; i <= segments; ++i) {
        std::uint32_t next =
            list.AddVertex(at(2.0f * PI * fill * static_cast<float>(i) / segments));
        list.AddTriangle(m, prev, next);
        prev = next;
    }
}

void DrawImage(UiDrawList& list, const Image& img, const Rect& r, float scale, Color c) {
    const SpriteInfo& s = SpriteAtlas::Get(img.sprite.empty() ? "white" : img.sprite);
    switch (img.type) {
    case Image::Type::Simple:
        Quad(list, r.xMin(), r.yMin(), r.xMax(), r.yMax(), s.u0, s.v0, s.u1, s.v1, c);
        break;
    case Image::Type::Sliced:
        if (s.border > 0.0f)
            Sliced(list, r, s, scale, c);
        else
            Quad(list, r.xMin(), r.yMin(), r.xMax(), r.yMax(), s.u0, s.v0, s.u1, s.v1, c);
        break;
    case Image::Type::Filled: {
        // Linear fills crop the sprite together with the rectangle instead of squeezing it: at
        // 0.3, a 200 px wide image shows its left 60 px with the left 30% of the sprite. Vertical
        // fills rise from the bottom, so they cut from the v0 side.
        float f = img.fillAmount();
        if (img.fillMethod == Image::FillMethod::Horizontal)
            Quad(list, r.xMin(), r.yMin(), r.xMin() + r.width * f, r.yMax(), s.u0, s.v0,
                 s.u0 + (s.u1 - s.u0) * f, s.v1, c);
        else if (img.fillMethod == Image::FillMethod::Vertical)
            Quad(list, r.xMin(), r.yMin(), r.xMax(), r.yMin() + r.height * f, s.u0,
                 s.v1 - (s.v1 - s.v0) * f, s.u1, s.v1, c);
        else
            Radial(list, r, s, f, c);
        break;
    }
    }
}

void DrawText(UiDrawList& list, const Text& t, const Rect& r, float scale, Color c) {
    if (t.text().empty() || !FontAtlas::IsLoaded()) return;
    FontStyle style = t.bold ? FontStyle::Bold : FontStyle::Regular;
    float px = t.fontSize * scale;
    if (t.shrinkToFit) {
        float w = FontAtlas::MeasureWidth(t.text(), style, px);
        // One proportional step is enough when width grows linearly with size: text 300 px wide at
        // size 40 in a 200 px box gets about 26.7. The minimum size wins over fitting, so long
        // text can still overflow.
        if (w > r.width && w > 0.0f) px = std::max(Text::MIN_FONT_SIZE * scale, px * r.width / w);
    }
    // Measured again because shrinking may have changed px, and right and centre alignment depend
    // on the final width.
    float width = FontAtlas::MeasureWidth(t.text(), style, px);
    float x = t.alignment == Text::Alignment::Left    ? r.xMin()
              : t.alignment == Text::Alignment::Right ? r.xMax() - width
                                                      : r.center().x - width * 0.5f;
    float k = px / FontAtlas::BAKE_SIZE;
    // Centres the span from ascent to descent, not the glyphs actually present, so the baseline
    // does not jump when the letters change at the same size.
    float baseline =
        r.center().y - (FontAtlas::Ascent(style) + FontAtlas::Descent(style)) * 0.5f * k;
    if (t.outline) {
        Color o = t.outlineColor;
        // c already carries the group alpha, so the outline fades together with its text.
        o.a *= c.a;
        FontAtlas::AppendOutlinedRun(list, t.text(), style, px, {x, baseline}, c, o, OUTLINE_EDGE);
        return;
    }
    FontAtlas::AppendRun(list, t.text(), style, px, {x, baseline}, c);
}

// Holds what stays constant for the whole walk. The rectangle and alpha travel as arguments
// instead, so one sibling's values cannot leak into the next.
struct DrawWalk {
    UiDrawList& list;
    const Canvas& canvas;
    float scale;

    void Visit(const GameObject& o, const Rect& parentRect, float alpha) {
        // Returning here leaves out the whole subtree, not just this node.
        if (!o.activeInHierarchy() || o.IsDestroyRequested()) return;
        if (const auto* g = o.GetComponent<CanvasGroup>(); g && g->enabled())
            alpha = g->ignoreParentGroups ? g->alpha : alpha * std::clamp(g->alpha, 0.0f, 1.0f);
        Rect rect = parentRect;
        // The canvas's own node keeps the screen rectangle it was given. A node without a
        // RectTransform hands its parent's rectangle on to its children.
        if (const auto* rt = o.GetComponent<RectTransform>(); rt && &o != &canvas.gameObject())
            rect = rt->ComputeRect(parentRect, scale);
        // Must run before the children are visited, since their rectangles are computed from the
        // positions set here.
        if (auto* layout = o.GetComponent<LayoutGroup>(); layout && layout->isActiveAndEnabled())
            layout->Rebuild();
        // Zero alpha skips only this node's graphics. The walk still goes down, because a group
        // below with ignoreParentGroups can be visible again.
        if (alpha > 0.0f) {
            for (const auto& c : o.components()) {
                const auto* graphic = dynamic_cast<const Graphic*>(c.get());
                if (graphic == nullptr || !graphic->isActiveAndEnabled()) continue;
                Color col = graphic->DrawColor();
                col.a *= alpha;
                if (col.a <= 0.0f) continue;
                if (const auto* img = dynamic_cast<const Image*>(graphic))
                    DrawImage(list, *img, rect, scale, col);
                else if (const auto* txt = dynamic_cast<const Text*>(graphic))
                    DrawText(list, *txt, rect, scale, col);
            }
        }
        for (const Transform* child : o.transform().children())
            Visit(child->gameObject(), rect, alpha);
    }
};

} // namespace

void Canvas::RebuildDrawList() {
    SpriteAtlas::EnsureBuilt();
    // Cleared before the check for a parent canvas, so a canvas that was moved under another one
    // gives up its old triangles instead of being drawn twice.
    _drawList.Clear();
    _drawList.sortingOrder = sortingOrder;
    // A nested canvas is drawn with its root.
    for (Transform* t = transform().parent(); t != nullptr; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>() != nullptr) return;
    DrawWalk walk{_drawList, *this, scaleFactor()};
    walk.Visit(gameObject(), ScreenRect(), 1.0f);
}

} // namespace platform::ui

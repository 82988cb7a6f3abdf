// Rows hidden by opaque UI strips: only a strip the scene can never show through counts (full
// width, at an edge, opaque texels and vertices, not the glyph page); anything else hides
// nothing, since the renderer leaves hidden rows undrawn.
#include "platform/desktop/ui_occlusion.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using platform::UiDrawList;
using platform::UiPage;
using platform::UiSpritePage;
using platform::UiVertex;
using platform::desktop::FindHiddenRows;

constexpr float W = 1080.0f, H = 1920.0f;

// An 8 x 8 page: opaque but for one transparent texel at (6, 6).
UiSpritePage Page() {
    UiSpritePage page;
    page.width = page.height = 8;
    page.rgba.assign(8 * 8 * 4, 255);
    page.rgba[(6 * 8 + 6) * 4 + 3] = 0;
    return page;
}

struct Strip {
    float x0 = 0.0f, y0 = H - 200.0f, x1 = W, y1 = H;
    float u0 = 0.125f, v0 = 0.125f, u1 = 0.25f, v1 = 0.25f; // texels 1..2, clear of (6, 6)
    std::uint8_t alpha = 255;
    UiPage page = UiPage::Sprite;
};

void Add(UiDrawList& list, const Strip& s) {
    const auto at = [&](float x, float y, float u, float v) {
        UiVertex p;
        p.x = x, p.y = y, p.u = u, p.v = v, p.a = s.alpha, p.page = s.page;
        return p;
    };
    list.AddQuad(at(s.x0, s.y0, s.u0, s.v1), at(s.x1, s.y0, s.u1, s.v1), at(s.x1, s.y1, s.u1, s.v0),
                 at(s.x0, s.y1, s.u0, s.v0));
}

TEST(UiOcclusion, OnlyOpaqueFullWidthStripsAtAnEdgeHideRows) {
    struct Case {
        const char* what;
        Strip strip;
        float top, bottom;
    };
    const auto with = [](auto change) {
        Strip s;
        change(s);
        return s;
    };
    const std::array cases{
        Case{"top bar", Strip{}, 200.0f, 0.0f},
        Case{"reaching past the screen",
             with([](Strip& s) { s.x0 = -5, s.x1 = W + 5, s.y1 = H + 9; }), 200.0f, 0.0f},
        Case{"bottom bar", with([](Strip& s) { s.y0 = 0, s.y1 = 150; }), 0.0f, 150.0f},
        Case{"fading", with([](Strip& s) { s.alpha = 254; }), 0.0f, 0.0f},
        Case{"narrower than the screen", with([](Strip& s) { s.x0 = 1; }), 0.0f, 0.0f},
        Case{"short of the edge", with([](Strip& s) { s.y1 = H - 1; }), 0.0f, 0.0f},
        Case{"text", with([](Strip& s) { s.page = UiPage::Glyph; }), 0.0f, 0.0f},
        // Filtering reaches the transparent texel next to the sampled ones.
        Case{"next to a transparent texel",
             with([](Strip& s) { s.u0 = s.v0 = 0.5f, s.u1 = s.v1 = 0.625f; }), 0.0f, 0.0f},
        Case{"mirrored", with([](Strip& s) { std::swap(s.x0, s.x1); }), 0.0f, 0.0f},
    };
    const UiSpritePage page = Page();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UiDrawList list;
        Add(list, c.strip);
        const UiDrawList* lists[] = {&list};
        const auto hidden = FindHiddenRows(lists, &page, W, H);
        EXPECT_EQ(hidden.top, c.top);
        EXPECT_EQ(hidden.bottom, c.bottom);
    }
}

TEST(UiOcclusion, TrianglesOtherThanQuadsAndAMissingPageHideNothing) {
    const UiSpritePage page = Page();
    UiDrawList list;
    Add(list, Strip{});
    const UiDrawList* lists[] = {&list};
    EXPECT_EQ(FindHiddenRows(lists, nullptr, W, H).top, 0.0f);

    // The strip's corners as two triangles in another order: not a quad the check knows.
    UiDrawList loose;
    std::array<std::uint32_t, 4> ids{};
    for (std::size_t i = 0; i < 4; ++i) ids[i] = loose.AddVertex(list.vertices()[i]);
    loose.AddTriangle(ids[0], ids[2], ids[1]);
    loose.AddTriangle(ids[0], ids[3], ids[2]);
    const UiDrawList* looseLists[] = {&loose};
    EXPECT_EQ(FindHiddenRows(looseLists, &page, W, H).top, 0.0f);

    // Two strips: the taller one counts.
    Strip tall;
    tall.y0 = H - 300.0f;
    Add(list, tall);
    EXPECT_EQ(FindHiddenRows(lists, &page, W, H).top, 300.0f);
}

} // namespace

// What canvases hand the renderer: one draw list per root canvas with quads in device pixels,
// nine-sliced and filled images, group alpha, and sprites from the vector-shape page.
#include "platform/ui/UiWorld.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/sprite_atlas.h"
#include "platform/ui_draw_list.h"

using CanvasDrawing = toolkittest::UiWorld;

namespace {
// Each quad is drawn as two triangles, so six indices make one quad. The division drops a
// remainder, so the figure only means something for lists made wholly of quads, not for a triangle
// fan.
std::size_t Quads(const platform::UiDrawList& l) {
    return l.indices().size() / 6;
}
} // namespace

// One image is reused for all the cases, so each pass sets sprite, type, method and fill again
// before it rebuilds; a setting left out would carry over from the case before.
TEST_F(CanvasDrawing, ImagesBecomeQuadsInDevicePixels) {
    auto* canvasComponent = canvas->GetComponent<platform::ui::Canvas>();
    auto* node = AddNode(canvas, "Box", {0, 0}, {200, 100});
    auto* image = node->GetComponent<platform::ui::Image>();
    // The green 0.5 scales to 127.5 and is expected as 128 below, so the conversion to bytes has
    // to round rather than cut off.
    image->color = {1.0f, 0.5f, 0.0f, 1.0f};
    struct Case {
        const char* name;
        platform::ui::Image::Type type;
        platform::ui::Image::FillMethod method;
        float fill;
        std::size_t quads;
        // The rightmost x in device pixels. The box is 200 wide around x 540, so a full image ends
        // at 640; half a horizontal fill keeps the left part, 440 to 540.
        float maxX;
    };
    using T = platform::ui::Image::Type;
    using M = platform::ui::Image::FillMethod;
    const Case cases[] = {
        {"simple", T::Simple, M::Horizontal, 1.0f, 1, 640.0f},
        {"sliced", T::Sliced, M::Horizontal, 1.0f, 9, 640.0f},
        {"half horizontal fill", T::Filled, M::Horizontal, 0.5f, 1, 540.0f},
        {"empty fill draws nothing", T::Filled, M::Vertical, 0.0f, 0, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Slicing cuts the image into three by three parts and needs a sprite with a border, which
        // "rounded" has; hence the nine quads.
        image->sprite = c.type == T::Sliced ? "rounded" : "white";
        image->type = c.type;
        image->fillMethod = c.method;
        image->SetFillAmount(c.fill);
        canvasComponent->RebuildDrawList();
        const auto& list = canvasComponent->drawList();
        EXPECT_EQ(Quads(list), c.quads);
        // The start value lies left of the screen, so a list without vertices leaves it at -1,
        // which is what the empty case expects.
        float maxX = -1.0f;
        for (const auto& v : list.vertices()) {
            maxX = std::max(maxX, v.x);
            EXPECT_EQ(v.r, 255);
            EXPECT_EQ(v.g, 128);
            EXPECT_EQ(v.b, 0);
        }
        EXPECT_FLOAT_EQ(maxX, c.maxX);
    }
}

TEST_F(CanvasDrawing, RadialFillFansFromTheTop) {
    auto* canvasComponent = canvas->GetComponent<platform::ui::Canvas>();
    auto* image = AddNode(canvas, "Ring", {0, 0}, {200, 200})->GetComponent<platform::ui::Image>();
    image->type = platform::ui::Image::Type::Filled;
    image->fillMethod = platform::ui::Image::FillMethod::Radial360;
    image->SetFillAmount(0.25f);
    canvasComponent->RebuildDrawList();
    const auto& list = canvasComponent->drawList();
    // Stops the test here when the list is too short, since the lines below index the vertices
    // directly.
    ASSERT_GE(list.vertices().size(), 3u);
    // Centre, then the first edge point straight above it, ending on the right edge.
    EXPECT_FLOAT_EQ(list.vertices()[0].x, 540.0f);
    EXPECT_FLOAT_EQ(list.vertices()[1].x, 540.0f);
    EXPECT_FLOAT_EQ(list.vertices()[1].y, 1060.0f);
    EXPECT_NEAR(list.vertices().back().x, 640.0f, 1e-3f);
    EXPECT_NEAR(list.vertices().back().y, 960.0f, 1e-3f);
}

TEST_F(CanvasDrawing, GroupsFadeAndHiddenNodesAreSkipped) {
    auto* canvasComponent = canvas->GetComponent<platform::ui::Canvas>();
    // The last argument leaves out the Image, so the group node adds no quad of its own and only
    // its child counts.
    auto* group = AddNode(canvas, "Group", {0, 0}, {400, 400}, false);
    group->AddComponent<platform::ui::CanvasGroup>()->alpha = 0.5f;
    AddNode(group, "Half", {0, 0}, {100, 100});
    AddNode(canvas, "Hidden", {0, 0}, {100, 100})->SetActive(false);
    canvasComponent->RebuildDrawList();
    const auto& list = canvasComponent->drawList();
    // Only "Half" is left to draw. The assertion also guards the access to the first vertex.
    ASSERT_EQ(Quads(list), 1u);
    // The group's 0.5 reaches the child's vertices: 0.5 of 255 is 127.5, rounded to 128.
    EXPECT_EQ(list.vertices()[0].a, 128);
    // The list is the one the renderer sees.
    bool registered = false;
    // Compares addresses, so a registered copy with equal contents would not pass.
    for (const auto* l : platform::UiDrawLists::All()) registered = registered || l == &list;
    EXPECT_TRUE(registered);
}

// Uses no fixture, as the atlas is reached through static calls and needs neither an engine nor a
// canvas here.
TEST(SpriteAtlas, IconsRasteriseIntoOnePage) {
    platform::Log::SetQuiet(true);
    platform::ui::SpriteAtlas::Reset();
    platform::ui::SpriteAtlas::EnsureBuilt();
    for (const char* name : {"white", "rounded", "circle", "ring", "coin", "gear", "lock", "arrow"})
        EXPECT_TRUE(platform::ui::SpriteAtlas::Has(name)) << name;
    // Must stay a reference: the next check compares its address with the page handed to the
    // renderer.
    const auto& page = platform::ui::SpriteAtlas::Page();
    ASSERT_EQ(platform::UiDrawLists::SpritePage(), &page);
    // Four bytes for each pixel. The sampling below indexes the bytes without a bounds check, so a
    // wrong size has to end the test.
    ASSERT_EQ(page.rgba.size(), static_cast<std::size_t>(page.width * page.height * 4));
    // Reads the alpha byte at a point given as fractions of the sprite's width and height. On a
    // page 256 wide, a sprite from u 0.25 to 0.5 sampled at 0.5 gives u 0.375 and so column 96.
    // Rows follow each other, and alpha is the fourth byte.
    auto alphaAt = [&](const platform::ui::SpriteInfo& s, float ku, float kv) {
        int x = static_cast<int>((s.u0 + (s.u1 - s.u0) * ku) * page.width);
        int y = static_cast<int>((s.v0 + (s.v1 - s.v0) * kv) * page.height);
        return page.rgba[(static_cast<std::size_t>(y) * page.width + x) * 4 + 3];
    };
    const auto& ring = platform::ui::SpriteAtlas::Get("ring");
    EXPECT_EQ(alphaAt(ring, 0.5f, 0.5f), 0);    // hole
    EXPECT_EQ(alphaAt(ring, 0.5f, 0.03f), 255); // band at the top
    const auto& gear = platform::ui::SpriteAtlas::Get("gear");
    EXPECT_EQ(alphaAt(gear, 0.5f, 0.5f), 0); // the axle is cut out
    EXPECT_EQ(alphaAt(gear, 0.5f, 0.25f), 255);
    const auto& rounded = platform::ui::SpriteAtlas::Get("rounded");
    EXPECT_EQ(alphaAt(rounded, 0.01f, 0.01f), 0); // a rounded corner
    EXPECT_GT(rounded.border, 0.0f);
    // The capture has to exist before the first lookup, or the message would be missed.
    platform::LogCapture log;
    const auto& unknown = platform::ui::SpriteAtlas::Get("no_such_icon");
    platform::ui::SpriteAtlas::Get("no_such_icon");
    // Two lookups of the same unknown name leave one message, so a missing icon asked for
    // repeatedly does not fill the log.
    EXPECT_EQ(log.Count("unknown sprite"), 1u);
    EXPECT_EQ(unknown.u0, platform::ui::SpriteAtlas::Get("white").u0);
}

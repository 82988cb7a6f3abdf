// Layout arithmetic: anchors, pivots, canvas scaling, groups through ancestors, image fill,
// text sizing and layout groups.
#include "platform/ui/UiWorld.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/text.h"

#include <cmath>
#include <limits>

using RectTransformLayout = toolkittest::UiWorld;

// Each case makes a node, sets its anchors and pivot and compares the rectangle on screen. The
// canvas is 1080 units wide whatever the screen, so the scale is the screen width over 1080, and a
// taller screen adds units of height.
TEST_F(RectTransformLayout, ScreenRectsFromAnchorsPivotAndCanvasScale) {
    struct Case {
        const char* name;
        float screenW, screenH;
        // The size is added to the span between the anchors. Where the anchors meet it is the
        // whole size; where they stretch it is a difference, so -40 on a full stretch leaves a
        // margin of 20 on each side.
        platform::Vector2 anchorMin, anchorMax, pivot, position, size;
        // Left, bottom, width and height in device pixels, y upwards. On the half width screen the
        // bar's top is at 1920 - 10 = 1910 units and its bottom at 1690; at scale 0.5 that gives y
        // 845 and height 110.
        platform::Rect expected;
    };
    const Case cases[] = {
        {"centred box at reference size",
         1080,
         1920,
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {200, 100},
         {440, 910, 200, 100}},
        {"top bar stretched across, pivot at the top",
         1080,
         1920,
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, 0},
         {0, 220},
         {0, 1700, 1080, 220}},
        {"half width screen scales everything by 0.5",
         540,
         960,
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, -10},
         {0, 220},
         {0, 845, 540, 110}},
        {"taller screen keeps width, gains height",
         1080,
         2400,
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-40, -40},
         {20, 20, 1040, 2360}},
        {"bottom-left corner with offset",
         1080,
         1920,
         {0, 0},
         {0, 0},
         {0, 0},
         {30, 40},
         {100, 50},
         {30, 40, 100, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The size is static and outlives the case, so each case sets its own; the fixture resets
        // it for the next test.
        platform::ui::ScreenInfo::SetSize(c.screenW, c.screenH);
        auto* o = AddNode(canvas, "Node", c.position, c.size);
        auto* rt = o->GetComponent<platform::ui::RectTransform>();
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        platform::Rect r = rt->ScreenRect();
        EXPECT_NEAR(r.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(r.y, c.expected.y, 1e-3f);
        EXPECT_NEAR(r.width, c.expected.width, 1e-3f);
        EXPECT_NEAR(r.height, c.expected.height, 1e-3f);
        platform::GameObject::Destroy(o);
        // Runs a frame after the destroy so that the old node is out of the way before the next
        // case adds one of the same name.
        engine->RunFrame();
    }
}

// The parent is centred at (640, 960) and covers 440 to 840 across and 760 to 1160 up. The child's
// anchors take the right half and the lower half of that: 640 to 840 and 760 to 960.
TEST_F(RectTransformLayout, NestedRectsFollowTheirParent) {
    auto* parent = AddNode(canvas, "Parent", {100, 0}, {400, 400});
    auto* child = AddNode(parent, "Child", {0, 0}, {0, 0});
    auto* rt = child->GetComponent<platform::ui::RectTransform>();
    rt->SetAnchors({0.5f, 0}, {1, 0.5f});
    platform::Rect r = rt->ScreenRect();
    EXPECT_EQ(r, (platform::Rect{640 + 200 - 200 + 0, 760, 200, 200}));
    // The child's own size is zero, so the 200 by 200 comes from the anchors alone.
    EXPECT_EQ(rt->Size(), platform::Vector2(200, 200));
}

TEST_F(RectTransformLayout, CanvasGroupsCombineThroughAncestors) {
    auto* outer = AddNode(canvas, "Outer", {0, 0}, {10, 10}, false);
    auto* inner = AddNode(outer, "Inner", {0, 0}, {10, 10}, false);
    auto* leaf = AddNode(inner, "Leaf", {0, 0}, {10, 10});
    auto* g1 = outer->AddComponent<platform::ui::CanvasGroup>();
    auto* g2 = inner->AddComponent<platform::ui::CanvasGroup>();
    g1->alpha = 0.5f;
    g2->alpha = 0.5f;
    g1->interactable = false;
    EXPECT_FLOAT_EQ(platform::ui::CanvasGroup::EffectiveAlpha(*leaf), 0.25f);
    EXPECT_FALSE(platform::ui::CanvasGroup::IsInteractable(*leaf));
    EXPECT_TRUE(platform::ui::CanvasGroup::BlocksRaycasts(*leaf));
    // Cuts the chain at the inner group. Its own 0.5 still counts, but the outer alpha and the
    // outer interactable flag no longer reach the leaf.
    g2->ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(platform::ui::CanvasGroup::EffectiveAlpha(*leaf), 0.5f);
    EXPECT_TRUE(platform::ui::CanvasGroup::IsInteractable(*leaf));
}

TEST_F(RectTransformLayout, ImageFillIsClamped) {
    auto* image = AddNode(canvas, "Fill", {0, 0}, {10, 10})->GetComponent<platform::ui::Image>();
    // NaN needs its own case because comparisons with it are false, so a clamp built on them alone
    // would let it through; it has to become 0. Infinity clamps to 1 like any value that is too
    // large.
    const std::pair<float, float> cases[] = {{-0.5f, 0.0f},
                                             {0.25f, 0.25f},
                                             {7.0f, 1.0f},
                                             {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                                             {std::numeric_limits<float>::infinity(), 1.0f}};
    for (auto [in, out] : cases) {
        image->SetFillAmount(in);
        EXPECT_FLOAT_EQ(image->fillAmount(), out) << in;
    }
}

TEST_F(RectTransformLayout, TextShrinksOnlyWhenAskedAndTooWide) {
    auto* text =
        AddNode(canvas, "Label", {0, 0}, {10, 10}, false)->AddComponent<platform::ui::Text>();
    text->fontSize = 40.0f;
    text->SetText("1234567890"); // 10 glyphs: 220 units wide at size 40
    // The text is wider than 100, yet keeps its size because shrinking has not been asked for.
    EXPECT_FLOAT_EQ(text->EffectiveFontSize(100.0f), 40.0f);
    text->shrinkToFit = true;
    // 300 is more than the 220 needed, and the text is not enlarged to use the room.
    EXPECT_FLOAT_EQ(text->EffectiveFontSize(300.0f), 40.0f);
    // Half the needed width gives half the size: 40 * 110 / 220 = 20.
    EXPECT_NEAR(text->EffectiveFontSize(110.0f), 20.0f, 1e-4f);
    // In proportion this would be about 0.18, so the lower limit takes over and the text may
    // overflow.
    EXPECT_FLOAT_EQ(text->EffectiveFontSize(1.0f), platform::ui::Text::MIN_FONT_SIZE);
}

// Positions are those of the children's centres, measured from the top left corner of the box with
// y going down as negative. The first child sits at 10 + 50 = 60 across and -(10 + 25) = -35 in
// both directions of stacking.
TEST_F(RectTransformLayout, LayoutGroupsStackChildrenAndFitContent) {
    struct Case {
        platform::ui::LayoutGroup::Axis axis;
        std::vector<platform::Vector2> expectedPositions;
        platform::Vector2 expectedSize;
    };
    using Axis = platform::ui::LayoutGroup::Axis;
    const Case cases[] = {
        {Axis::Vertical, {{60, -35}, {60, -95}}, {400, 130}},
        {Axis::Horizontal, {{60, -35}, {170, -35}}, {230, 400}},
    };
    for (const Case& c : cases) {
        auto* box = AddNode(canvas, "Box", {0, 0}, {400, 400}, false);
        auto* layout = box->AddComponent<platform::ui::LayoutGroup>();
        layout->axis = c.axis;
        layout->spacing = 10.0f;
        layout->padding = {10, 10, 10, 10};
        // Resizes the box along the stacking axis only. In the horizontal case that is 10 + 100 +
        // 10 + 100 + 10 = 230, with the height left at 400.
        layout->fitToContent = true;
        auto* a = AddNode(box, "A", {0, 0}, {100, 50});
        auto* hidden = AddNode(box, "Hidden", {0, 0}, {100, 50});
        // Placed between A and B on purpose: if it took up room, B would land at -155 and the box
        // would be 190 high in the vertical case.
        hidden->SetActive(false);
        auto* b = AddNode(box, "B", {0, 0}, {100, 50});
        // Called after the children and settings are in place, as the positions read below are its
        // result.
        layout->Rebuild();
        EXPECT_EQ(a->GetComponent<platform::ui::RectTransform>()->anchoredPosition(),
                  c.expectedPositions[0]);
        EXPECT_EQ(b->GetComponent<platform::ui::RectTransform>()->anchoredPosition(),
                  c.expectedPositions[1]);
        EXPECT_EQ(box->GetComponent<platform::ui::RectTransform>()->sizeDelta(), c.expectedSize);
        platform::GameObject::Destroy(box);
        engine->RunFrame();
    }
}

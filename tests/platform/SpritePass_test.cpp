// World sprites on screen: kept area and texture coordinates for each mask interaction against
// masks that cover, miss, cut or sit inside a sprite (rotated ones included); pieces outside
// masks never overlap; draw order; camera-facing sprites; nothing at all without sprites.
#include "platform/sprite_pass.h"

#include "platform/camera.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/sprite_mask.h"
#include "platform/sprite_renderer.h"
#include "platform/ui/sprite_atlas.h"
#include "platform/ui_draw_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <vector>

namespace {

using platform::Quaternion;
using platform::SpriteMaskInteraction;
using platform::UiDrawList;
using platform::UiVertex;
using platform::Vector2;
using platform::Vector3;

// Orthographic size 5 on a 1080 x 1920 screen: 192 device pixels per world unit.
constexpr float PPU = 192.0f;
constexpr float SPRITE_AREA = PPU * PPU; // the 1 x 1 sprite at the origin

// Half the cross product of two edges. The absolute value makes the result independent of winding.
float TriangleArea(const UiVertex& a, const UiVertex& b, const UiVertex& c) {
    return std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
}

// Adds up triangles without regard to overlap, so a region drawn twice counts twice. The sum
// equals the visible area only when the pieces are disjoint, which is why tests also sample
// Coverage.
float Area(const UiDrawList& list) {
    const auto v = list.vertices();
    const auto idx = list.indices();
    float sum = 0.0f;
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3)
        sum += TriangleArea(v[idx[i]], v[idx[i + 1]], v[idx[i + 2]]);
    return sum;
}

// The point is inside when it lies on the same side of the three edges. Both signs are accepted,
// so winding does not matter. A point exactly on an edge counts as inside, so one on an edge
// shared by two triangles is counted in both.
bool InTriangle(Vector2 p, const UiVertex& a, const UiVertex& b, const UiVertex& c) {
    auto side = [&](const UiVertex& s, const UiVertex& e) {
        return (e.x - s.x) * (p.y - s.y) - (e.y - s.y) * (p.x - s.x);
    };
    const float d0 = side(a, b), d1 = side(b, c), d2 = side(c, a);
    return (d0 >= 0 && d1 >= 0 && d2 >= 0) || (d0 <= 0 && d1 <= 0 && d2 <= 0);
}

// How many triangles cover `p`.
int Coverage(const UiDrawList& list, Vector2 p) {
    const auto v = list.vertices();
    const auto idx = list.indices();
    int n = 0;
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3)
        n += InTriangle(p, v[idx[i]], v[idx[i + 1]], v[idx[i + 2]]) ? 1 : 0;
    return n;
}

class SpritePassTest : public testing::Test {
protected:
    // The camera looks down from y = 10 at the origin, which lands on the screen centre (540,
    // 960). Orthographic size 5 is half the view height, so 1920 pixels span 10 units and give the
    // 192 pixels per unit used throughout.
    void SetUp() override {
        platform::Log::SetQuiet(true);
        platform::Display::SetScreen({});
        auto* eye = platform::GameObject::Create("Camera");
        eye->transform().SetPosition({0.0f, 10.0f, 0.0f});
        // Straight down: world +x is screen right and world +z is screen up.
        eye->transform().SetRotation(Quaternion(glm::radians(Vector3(90.0f, 0.0f, 0.0f))));
        camera = eye->AddComponent<platform::Camera>();
        camera->orthographicSize = 5.0f;
    }

    // The size is left at its default, which the tests count on being 1 x 1. The scene owns the
    // result. A test that builds several cases deactivates the sprite before the next one.
    platform::SpriteRenderer* Sprite(Vector3 at, SpriteMaskInteraction interaction,
                                     const char* sprite = "white") {
        auto* o = platform::GameObject::Create("Sprite");
        o->transform().SetPosition(at);
        auto* r = o->AddComponent<platform::SpriteRenderer>();
        r->sprite = sprite;
        r->maskInteraction = interaction;
        return r;
    }
    // The mask lies flat in the xz plane, so a yaw about y turns it within the screen plane.
    platform::SpriteMask* Mask(Vector3 at, float size, float yawDegrees = 0.0f) {
        auto* o = platform::GameObject::Create("Mask");
        o->transform().SetPosition(at);
        o->transform().SetRotation(Quaternion(glm::radians(Vector3(0.0f, yawDegrees, 0.0f))));
        auto* m = o->AddComponent<platform::SpriteMask>();
        m->size = {size, size};
        return m;
    }
    // Starts from an empty list on each call, so measurements cover this build alone.
    UiDrawList Build() {
        UiDrawList list;
        platform::BuildWorldSprites(*camera, platform::Display::Screen(), list);
        return list;
    }

    // The test framework makes a new fixture for each test, so the engine exists before SetUp
    // creates objects and nothing carries over to the next test.
    platform::Engine engine;
    platform::Camera* camera = nullptr;
};

// The kept fraction is relative to the 1 x 1 sprite. The mask's position, size and yaw are unused
// when hasMask is false.
struct MaskCase {
    const char* name;
    bool hasMask;
    Vector3 maskAt;
    float maskSize;
    float maskYaw;
    SpriteMaskInteraction interaction;
    float keptFraction;
};

TEST_F(SpritePassTest, KeepsThePartEachInteractionShows) {
    using I = SpriteMaskInteraction;
    // Each corner of the square is 0.7071 from the centre and the turned square cuts it off at
    // 0.5. That removes a right triangle of height 0.2071 and area 0.0429 per corner, so 1 - 4 *
    // 0.0429 = 0.828 stays inside and 0.172 outside.
    const float diamond = 2.0f * (std::sqrt(2.0f) - 1.0f); // unit square ∩ itself turned 45°
    const MaskCase cases[] = {
        {"none ignores a covering mask", true, {0, 0, 0}, 2.0f, 0, I::None, 1.0f},
        {"inside, mask covers", true, {0, 0, 0}, 2.0f, 0, I::VisibleInsideMask, 1.0f},
        {"outside, mask covers", true, {0, 0, 0}, 2.0f, 0, I::VisibleOutsideMask, 0.0f},
        {"inside, mask apart", true, {2, 0, 0}, 1.0f, 0, I::VisibleInsideMask, 0.0f},
        {"outside, mask apart", true, {2, 0, 0}, 1.0f, 0, I::VisibleOutsideMask, 1.0f},
        {"inside, mask over the right half",
         true,
         {0.5f, 0, 0},
         1.0f,
         0,
         I::VisibleInsideMask,
         0.5f},
        {"outside, mask over the right half",
         true,
         {0.5f, 0, 0},
         1.0f,
         0,
         I::VisibleOutsideMask,
         0.5f},
        {"inside, small mask in the middle", true, {0, 0, 0}, 0.5f, 0, I::VisibleInsideMask, 0.25f},
        {"outside, small mask in the middle",
         true,
         {0, 0, 0},
         0.5f,
         0,
         I::VisibleOutsideMask,
         0.75f},
        {"inside, mask turned 45°", true, {0, 0, 0}, 1.0f, 45, I::VisibleInsideMask, diamond},
        {"outside, mask turned 45°", true, {0, 0, 0}, 1.0f, 45, I::VisibleOutsideMask, 1 - diamond},
        {"inside, no mask at all", false, {}, 0, 0, I::VisibleInsideMask, 0.0f},
        {"outside, no mask at all", false, {}, 0, 0, I::VisibleOutsideMask, 1.0f},
    };
    for (const MaskCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto* sprite = Sprite({0, 0, 0}, c.interaction);
        platform::SpriteMask* mask = c.hasMask ? Mask(c.maskAt, c.maskSize, c.maskYaw) : nullptr;
        const UiDrawList list = Build();
        EXPECT_NEAR(Area(list), c.keptFraction * SPRITE_AREA, 0.5f);
        // Disjoint pieces: no point of the sprite is covered twice (sampled off every edge the
        // cases make, since a point on a shared edge is in both neighbours).
        const Vector2 centre{540.0f, 960.0f};
        // The offsets run from -0.4713 to 0.4287 in x and from -0.4687 to 0.4313 in y, ten steps
        // each. The uneven starts keep the samples off the sprite's diagonal and off the mask
        // edges at 0 and 0.25.
        for (float dx = -0.4713f; dx < 0.5f; dx += 0.1f) {
            for (float dy = -0.4687f; dy < 0.5f; dy += 0.1f) {
                EXPECT_LE(Coverage(list, centre + Vector2(dx, dy) * PPU), 1) << dx << "," << dy;
            }
        }
        // The engine lives for the whole test, so this case's objects would otherwise show up in
        // the next build.
        sprite->gameObject().SetActive(false);
        if (mask != nullptr) mask->gameObject().SetActive(false);
    }
}

TEST_F(SpritePassTest, ClippedCornersCarryTheirInterpolatedTextureCoordinates) {
    // The coin sprite has a cell of its own, so u and v run over a sub-rectangle of the page.
    platform::ui::SpriteAtlas::EnsureBuilt();
    const platform::ui::SpriteInfo& coin = platform::ui::SpriteAtlas::Get("coin");
    // In a cell of zero width each interpolated u would be the same, and the checks below would
    // prove nothing.
    ASSERT_LT(coin.u0, coin.u1);
    for (auto interaction :
         {SpriteMaskInteraction::VisibleInsideMask, SpriteMaskInteraction::VisibleOutsideMask}) {
        SCOPED_TRACE(static_cast<int>(interaction));
        auto* sprite = Sprite({0, 0, 0}, interaction, "coin");
        // Centred on the sprite's top right corner and turned, so its edges cut the sprite at a
        // slant and one mask corner falls inside it.
        auto* mask = Mask({0.5f, 0, 0.5f}, 1.0f, 30.0f);
        const UiDrawList list = Build();
        ASSERT_FALSE(list.empty());
        bool sawCut = false;
        for (const UiVertex& v : list.vertices()) {
            // Left edge of the sprite at u0, right at u1; bottom at v1, top at v0.
            const float fx = (v.x - (540.0f - PPU / 2)) / PPU;
            // Together with fx this gives the vertex position as a fraction of the sprite, from 0
            // at the bottom left to 1 at the top right. A vertex at x = 540 has fx = 0.5 and must
            // carry the u halfway between u0 and u1.
            const float fy = (v.y - (960.0f - PPU / 2)) / PPU;
            EXPECT_NEAR(v.u, coin.u0 + fx * (coin.u1 - coin.u0), 1e-4f) << v.x << "," << v.y;
            EXPECT_NEAR(v.v, coin.v1 + fy * (coin.v0 - coin.v1), 1e-4f) << v.x << "," << v.y;
            // The sprite's own corners and the cuts on its border have a fraction of 0 or 1. A
            // vertex away from all four edges can come only from the mask corner inside, at about
            // 0.82 of one axis and 0.32 of the other.
            sawCut |= fx > 0.01f && fx < 0.99f && fy > 0.01f && fy < 0.99f;
            EXPECT_EQ(v.page, platform::UiPage::Sprite);
        }
        EXPECT_TRUE(sawCut) << "no corner was made by the mask";
        sprite->gameObject().SetActive(false);
        mask->gameObject().SetActive(false);
    }
}

TEST_F(SpritePassTest, OutsideOfOverlappingMasksIsTheSpriteMinusTheirUnion) {
    // One mask over the left half, one over the bottom half: the top right quarter is left.
    Sprite({0, 0, 0}, SpriteMaskInteraction::VisibleOutsideMask);
    Mask({-0.5f, 0, 0}, 1.0f);
    Mask({0, 0, -0.5f}, 1.0f);
    const UiDrawList list = Build();
    // Each mask removes half and they share the bottom left quarter, so the union is 0.5 + 0.5 -
    // 0.25 = 0.75 and a quarter is left.
    EXPECT_NEAR(Area(list), 0.25f * SPRITE_AREA, 0.5f);
    EXPECT_EQ(Coverage(list, {540.0f + 0.25f * PPU, 960.0f + 0.25f * PPU}), 1);
    EXPECT_EQ(Coverage(list, {540.0f - 0.25f * PPU, 960.0f + 0.25f * PPU}), 0);
    EXPECT_EQ(Coverage(list, {540.0f + 0.25f * PPU, 960.0f - 0.25f * PPU}), 0);
}

TEST_F(SpritePassTest, InsideOverlappingMasksDrawsTheSharedPartOncePerMask) {
    Sprite({0, 0, 0}, SpriteMaskInteraction::VisibleInsideMask);
    Mask({-0.5f, 0, 0}, 1.0f);
    Mask({0, 0, -0.5f}, 1.0f);
    const UiDrawList list = Build();
    // The two halves add up to a full sprite area although a quarter of the sprite is not drawn.
    // The bottom left quarter, which lies in both masks, is drawn twice and makes up for it.
    EXPECT_NEAR(Area(list), 1.0f * SPRITE_AREA, 0.5f);
    EXPECT_EQ(Coverage(list, {540.0f - 0.25f * PPU, 960.0f - 0.25f * PPU}), 2);
    EXPECT_EQ(Coverage(list, {540.0f + 0.25f * PPU, 960.0f + 0.25f * PPU}), 0);
}

TEST_F(SpritePassTest, DrawsLowerSortingOrdersFirstThenFarToNear) {
    struct Case {
        const char* name;
        float heightA, heightB; // higher is nearer the camera
        int orderA, orderB;
        bool aFirst;
    };
    const Case cases[] = {
        {"same order: far one first", 0.0f, 1.0f, 0, 0, true},
        {"same order: far one first, swapped", 1.0f, 0.0f, 0, 0, false},
        {"lower order first although nearer", 1.0f, 0.0f, -1, 0, true},
        {"higher order last although farther", 0.0f, 1.0f, 2, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* a = Sprite({0, c.heightA, 0}, SpriteMaskInteraction::None);
        auto* b = Sprite({0.2f, c.heightB, 0}, SpriteMaskInteraction::None);
        a->color = {1, 0, 0, 1};
        b->color = {0, 0, 1, 1};
        a->sortingOrder = c.orderA;
        b->sortingOrder = c.orderB;
        const UiDrawList list = Build();
        // Two quads of four vertices each, so vertex 0 belongs to the sprite drawn first. Its red
        // channel tells which one that is: a is red and b is blue.
        ASSERT_EQ(list.vertices().size(), 8u);
        EXPECT_EQ(list.vertices()[0].r, c.aFirst ? 255 : 0);
        a->gameObject().SetActive(false);
        b->gameObject().SetActive(false);
    }
}

TEST_F(SpritePassTest, FlatSpriteAndMaskFollowTheirObjectsRotationAndScale) {
    // Turned a quarter about y and stretched twice along local x and z: the 1 x 0.5 sprite
    // covers 1 unit across the screen and 2 up it.
    auto* parent = platform::GameObject::Create("Parent");
    parent->transform().SetLocalScale({2.0f, 1.0f, 2.0f});
    parent->transform().SetRotation(Quaternion(glm::radians(Vector3(0.0f, 90.0f, 0.0f))));
    auto* o = platform::GameObject::Create("Sprite", parent->transform());
    auto* sprite = o->AddComponent<platform::SpriteRenderer>();
    // Local x gives 1 * 2 = 2 units and local z gives 0.5 * 2 = 1. The quarter turn swaps the
    // axes, so the 2 runs up the screen.
    sprite->size = {1.0f, 0.5f};
    UiDrawList list = Build();
    ASSERT_EQ(list.vertices().size(), 4u);
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const UiVertex& v : list.vertices()) {
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
    }
    EXPECT_NEAR(maxX - minX, 1.0f * PPU, 0.01f);
    EXPECT_NEAR(maxY - minY, 2.0f * PPU, 0.01f);

    // A mask on a scaled object: 0.5 scaled twice covers the middle unit of the 2 tall sprite.
    sprite->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    auto* maskObject = platform::GameObject::Create("Mask");
    // The mask becomes 0.5 * 4 = 2 units wide and 0.5 * 2 = 1 high. It is wider than the sprite,
    // so only its height cuts, leaving 1 x 1 of the 1 x 2 sprite.
    maskObject->transform().SetLocalScale({4.0f, 1.0f, 2.0f});
    maskObject->AddComponent<platform::SpriteMask>()->size = {0.5f, 0.5f};
    list = Build();
    EXPECT_NEAR(Area(list), 1.0f * 1.0f * SPRITE_AREA, 0.5f);
}

TEST_F(SpritePassTest, CameraFacingSpriteIsAnUprightRectangleUnderATiltedCamera) {
    // 30 units from the origin along a 40 degree slope: 30 * sin 40 = 19.28 up and 30 * cos 40 =
    // 22.98 back, so the camera looks straight at the origin.
    camera->transform().SetPosition({0.0f, 19.28f, -22.98f});
    camera->transform().SetRotation(Quaternion(glm::radians(Vector3(40.0f, 0.0f, 0.0f))));
    auto* sprite = Sprite({1, 0, 2}, SpriteMaskInteraction::None);
    sprite->faceCamera = true;
    sprite->size = {2.0f, 1.0f};
    const UiDrawList list = Build();
    ASSERT_EQ(list.vertices().size(), 4u);
    const auto v = list.vertices();
    // The expected rectangle is built around the projected centre. The projection is orthographic,
    // so the 2 x 1 sprite measures 384 x 192 pixels at any distance, and a flat sprite would come
    // out shorter under this tilt.
    const Vector3 centre = camera->WorldToScreenPoint({1, 0, 2});
    // Bottom left, bottom right, top right, top left.
    EXPECT_NEAR(v[0].x, centre.x - PPU, 0.01f);
    EXPECT_NEAR(v[0].y, centre.y - PPU / 2, 0.01f);
    EXPECT_NEAR(v[2].x, centre.x + PPU, 0.01f);
    EXPECT_NEAR(v[2].y, centre.y + PPU / 2, 0.01f);
    // Shared coordinates between neighbouring corners show that the edges run parallel to the
    // screen axes.
    EXPECT_NEAR(v[1].y, v[0].y, 0.01f);
    EXPECT_NEAR(v[3].x, v[0].x, 0.01f);
}

TEST_F(SpritePassTest, SkipsSpritesBehindTheCameraOrOffScreenAndDisabledOnes) {
    Sprite({0, 20, 0}, SpriteMaskInteraction::None); // above the camera looking down
    // The view reaches 540 / 192 = 2.81 units to each side, and this sprite begins at x = 9.5.
    Sprite({10, 0, 0}, SpriteMaskInteraction::None); // right of the screen
    auto* off = Sprite({0, 0, 0}, SpriteMaskInteraction::None);
    off->SetEnabled(false);
    EXPECT_TRUE(Build().empty());
}

TEST_F(SpritePassTest, BeyondTheLimitsDrawsTheFirstOnesAndWarnsOnce) {
    platform::LogCapture capture;
    // Six sprites more than the limit. The masked ones come first, so they are among those kept
    // and the piece limit is reached too.
    for (std::size_t i = 0; i < platform::MAX_WORLD_SPRITES + 6; ++i)
        Sprite({0, 0, 0},
               i < 3 ? SpriteMaskInteraction::VisibleOutsideMask : SpriteMaskInteraction::None);
    // Many masks over one sprite: pieces and corners reach their caps without overrunning.
    for (std::size_t i = 0; i < platform::MAX_SPRITE_MASKS + 3; ++i)
        Mask({0.02f * static_cast<float>(i) - 0.3f, 0, 0.4f}, 0.3f, 7.0f * static_cast<float>(i));
    // Two builds go over the same limits, so a warning repeated on each frame would raise the
    // counts below to two.
    for (int frame = 0; frame < 2; ++frame) {
        const UiDrawList list = Build();
        EXPECT_GT(list.indices().size(), 0u);
    }
    EXPECT_EQ(capture.Count("more world sprites on screen than MAX_WORLD_SPRITES"), 1u);
    EXPECT_EQ(capture.Count("more sprite masks than MAX_SPRITE_MASKS"), 1u);
    EXPECT_EQ(capture.Count("too many pieces"), 1u);
}

TEST_F(SpritePassTest, AppendsNothingWithoutSprites) {
    Mask({0, 0, 0}, 1.0f);
    UiDrawList list;
    platform::UiVertex marker;
    // Puts one quad in the list beforehand, 4 vertices and 6 indices. The unchanged sizes show
    // that the pass neither clears existing content nor draws anything for a mask without sprites.
    list.AddQuad(marker, marker, marker, marker);
    platform::BuildWorldSprites(*camera, platform::Display::Screen(), list);
    EXPECT_EQ(list.vertices().size(), 4u);
    EXPECT_EQ(list.indices().size(), 6u);
}

} // namespace

// Touches carried into the 3D scene: clicks on tappable houses, masks, the mask following the
// touch-layer preference, several raycasters, and the tap effect's trip through its pool.
#include "core/Pool.h"
#include "support/UiDriver.h"
#include "ui/GameWorld.h"
#include "ui/RaycastLayerFXPlayer.h"
#include "ui/TapEffect.h"

using RaycastForwarderTest = uitest::GameWorld;

// A click needs press and release on the same object. The tap provides both, while the drag
// presses 200 to the left of the house and only its release lands on it. The count stays at 1
// after the drag, and the last tap checks that the drag left no state behind that would swallow
// it.
TEST_F(RaycastForwarderTest, TapClicksAndADragEndingOnTheHouseDoesNot) {
    testsupport::TapNode("House");
    EXPECT_EQ(houseClicks, 1);
    platform::Vector2 c = testsupport::NodeCenter("House");
    testsupport::PointerDown(c.x - 200.0f, c.y);
    testsupport::PointerMove(c.x - 100.0f, c.y);
    testsupport::PointerMove(c.x, c.y);
    testsupport::PointerUp(c.x, c.y);
    EXPECT_EQ(houseClicks, 1);
    // The drag is over: the next tap clicks again.
    testsupport::TapNode("House");
    EXPECT_EQ(houseClicks, 2);
}

TEST_F(RaycastForwarderTest, ActiveMaskFollowsTheTouchLayerPreference) {
    auto& pref = Modules::Saves::Saves::IsDefaultTouchLayers();
    EXPECT_EQ(forwarder->activeLayerMask(), forwarder->_defaultLayerMask);
    struct Case {
        int value;
        platform::physics::LayerMask expected;
        int clicks;
    };
    // -3 and 2 show that the sign decides, not an exact 0 or 1: values up to 0 select the tutorial
    // mask and positive ones the default. The house can't be clicked under the tutorial mask, so
    // those rows expect 0 clicks.
    const Case cases[] = {
        {0, forwarder->_tutorialLayerMask, 0},
        {1, forwarder->_defaultLayerMask, 1},
        {-3, forwarder->_tutorialLayerMask, 0},
        {2, forwarder->_defaultLayerMask, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Leave and come back, so every value is a change.
        pref.SetValue(c.value == 1 ? 5 : 1);
        pref.SetValue(c.value);
        EXPECT_EQ(forwarder->activeLayerMask(), c.expected);
        // Cleared for each row, so the expected count is that of a single tap.
        houseClicks = 0;
        testsupport::TapNode("House");
        EXPECT_EQ(houseClicks, c.clicks);
    }
}

TEST_F(RaycastForwarderTest, HitOutsideTheMaskForwardsNothingAndDoesNotFallThrough) {
    // A water plane in front of the house: nearest hit, not tappable, so nothing is sent.
    auto* water = platform::GameObject::Create("Water");
    // The raycasters look from negative z, so at -5 the plane lies between them and the house, and
    // 50 by 50 is large enough to cover it.
    water->transform().SetPosition({0.0f, 0.0f, -5.0f});
    auto* box = water->AddComponent<platform::physics::BoxCollider>();
    box->size = {50.0f, 50.0f, 0.5f};
    box->SetLayer(RaycastForwarder::LAYER_WATER);
    testsupport::TapNode("House");
    EXPECT_EQ(houseClicks, 0);
    // The tap itself is still counted, so the missing house click comes from the mask and not from
    // a lost touch.
    EXPECT_EQ(taps, 1);
}

// Several raycasters can report the same house for one touch. The forwarder has to merge those
// hits, or the house would be clicked once per camera.
TEST_F(RaycastForwarderTest, EachObjectGetsAnEventOncePerForward) {
    struct Case {
        const char* name;
        int raycasters;
    };
    const Case cases[] = {
        {"one raycaster", 1}, {"two raycasters seeing the house", 2}, {"three", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<platform::GameObject*> extra;
        // Starts at 1 because the fixture already has one raycaster; "three" therefore adds two,
        // at z -41 and -42.
        for (int i = 1; i < c.raycasters; ++i) {
            auto* cam = platform::GameObject::Create("ExtraCamera");
            cam->transform().SetPosition({0.0f, 0.0f, -40.0f - static_cast<float>(i)});
            cam->AddComponent<platform::physics::PhysicsRaycaster>();
            extra.push_back(cam);
        }
        houseClicks = 0;
        testsupport::TapNode("House");
        EXPECT_EQ(houseClicks, 1);
        for (auto* cam : extra) platform::GameObject::Destroy(cam);
        // The frame lets the destruction take effect, so the next case does not start with
        // leftover raycasters.
        engine->RunFrame();
    }
}

// Follows one effect from the tap to its return: it appears under the house, stays in use for two
// seconds and is then parked in the pool.
TEST_F(RaycastForwarderTest, TapEffectGoesBackToItsPoolAfterTwoSeconds) {
    auto* house = testsupport::Node("House");
    house->AddComponent<RaycastLayerFXPlayer>();
    testsupport::TapNode("House");
    auto effects = house->GetComponentsInChildren<TapEffect>();
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_NEAR(effects[0]->transform().position().z, -1.0f, 1e-4f);
    Pool* pool = nullptr;
    // The manager may hold pools for other templates as well as empty entries, so the right one is
    // found by the effect it was made from.
    for (auto& p : PoolManager::Instance()->pools)
        if (p && p->OriginObject() == &RaycastLayerFXPlayer::DefaultEffect()) pool = p.Get();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->ParkedCount(), 0u);
    // The checks at 1.9 and 2.1 s enclose the two-second life without depending on the exact
    // frame.
    testsupport::AdvanceSeconds(1.9f);
    EXPECT_EQ(pool->ParkedCount(), 0u);
    testsupport::AdvanceSeconds(0.2f);
    EXPECT_EQ(pool->ParkedCount(), 1u);
    // Parking also takes the effect out from under the house, so the house does not gather used
    // effects.
    EXPECT_TRUE(house->GetComponentsInChildren<TapEffect>().empty());
}

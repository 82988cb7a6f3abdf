// Small helpers of panels and scene objects: objects switched with a panel, button insets,
// bounce triggers, shadows following after movement and upright objects.
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/transform.h"
#include "platform/ui/rect_transform.h"
#include "ui/ButtonBouncer.h"
#include "ui/ObjectsOnEnable.h"
#include "ui/ShadowUpdater.h"
#include "ui/UiAnimator.h"
#include "ui/UpdateUpgradeButtonsPosition.h"
#include "ui/ZeroRotationSetter.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace {

// The engine is a member, so each test gets a fresh one, built before the test creates any object.
// The aliases below reuse this fixture under a separate suite name for each helper.
struct HelpersTest : ::testing::Test {
    void SetUp() override { platform::Log::SetQuiet(true); }
    platform::Engine engine;
};

using ObjectsOnEnableTest = HelpersTest;

TEST_F(ObjectsOnEnableTest, SwitchOnEnableAndRevertOnDisableWhenAsked) {
    struct Case {
        bool enableKind; // EnableObjectsOnEnable, else DisableObjectsOnEnable
        bool revert;
        bool onEnable, onDisable;
    };
    // Without revert, the state set when the panel was enabled stays after it is disabled. With
    // revert, the objects go back: in the third row they start off, come on with the panel and go
    // off with it.
    const Case cases[] = {{false, true, false, true},
                          {false, false, false, false},
                          {true, true, true, false},
                          {true, false, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.enableKind ? "Enable" : "Disable") << " revert " << c.revert);
        auto* a = platform::GameObject::Create("A");
        auto* b = platform::GameObject::Create("B");
        // The objects start in the opposite state to the one the helper should set, so a helper
        // that does nothing fails the first check.
        a->SetActive(!c.enableKind);
        b->SetActive(!c.enableKind);
        auto* panel = platform::GameObject::Create("Panel");
        // Inactive while the helper is added, so its enabling runs only after the object list and
        // the revert flag have been filled in.
        panel->SetActive(false);
        Rizuvev::UI::ObjectsOnEnable* helper = nullptr;
        if (c.enableKind)
            helper = panel->AddComponent<Rizuvev::UI::EnableObjectsOnEnable>();
        else
            helper = panel->AddComponent<Rizuvev::UI::DisableObjectsOnEnable>();
        // The empty entry in the middle must be skipped without keeping b, which comes after it,
        // from being switched.
        helper->_objects = {a, nullptr, b};
        helper->_revertOnDisable = c.revert;
        panel->SetActive(true);
        EXPECT_EQ(a->activeSelf(), c.onEnable);
        EXPECT_EQ(b->activeSelf(), c.onEnable);
        panel->SetActive(false);
        EXPECT_EQ(a->activeSelf(), c.onDisable);
        EXPECT_EQ(b->activeSelf(), c.onDisable);
    }
}

using UpdateUpgradeButtonsPositionTest = HelpersTest;

TEST_F(UpdateUpgradeButtonsPositionTest, ChangedInsetsWhileEnabledDefaultOnesAfter) {
    auto* parent = platform::GameObject::Create("Slots");
    auto* prt = parent->AddComponent<platform::ui::RectTransform>();
    prt->SetSizeDelta({1000.0f, 400.0f});
    const auto button = [&](const char* name, platform::Vector2 pivot) {
        auto* rt = platform::GameObject::Create(name, parent->transform())
                       ->AddComponent<platform::ui::RectTransform>();
        // The anchors stretch over the whole parent, so the insets are distances from the parent's
        // edges and not from a single point.
        rt->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        rt->SetPivot(pivot);
        return rt;
    };
    // Different pivots must not move the edges.
    auto* upgrade = button("Upgrade", {0.5f, 0.5f});
    auto* evolve = button("Evolve", {0.0f, 1.0f});
    Rizuvev::UI::ButtonPositionSettings settings;
    settings.Default = {10.0f, 20.0f, 30.0f, 40.0f};
    settings.Changed = {100.0f, 150.0f, 50.0f, 0.0f};
    auto* host = platform::GameObject::Create("Bar");
    // Kept inactive so that the changed insets are applied by the SetActive below and not while
    // the component is being added.
    host->SetActive(false);
    host->AddComponent<Rizuvev::UI::UpdateUpgradeButtonsPosition>(settings, upgrade, evolve);
    // Compares screen edges, not offsets or positions, because those depend on the pivot while the
    // edges must not. The bottom inset is measured at yMin and the top one at yMax, since y grows
    // upwards.
    const auto expectEdges = [&](const Rizuvev::UI::ButtonInsets& in) {
        const platform::Rect parentRect = prt->ScreenRect();
        for (auto* rt : {upgrade, evolve}) {
            const platform::Rect r = rt->ScreenRect();
            EXPECT_FLOAT_EQ(r.xMin() - parentRect.xMin(), in.left);
            EXPECT_FLOAT_EQ(r.yMin() - parentRect.yMin(), in.bottom);
            EXPECT_FLOAT_EQ(parentRect.xMax() - r.xMax(), in.right);
            EXPECT_FLOAT_EQ(parentRect.yMax() - r.yMax(), in.top);
        }
    };
    host->SetActive(true);
    expectEdges(settings.Changed);
    host->SetActive(false);
    // Disabling applies the configured default insets. The rectangles the buttons had before the
    // first enable are not restored.
    expectEdges(settings.Default);
}

using ButtonBouncerTest = HelpersTest;

// The least a bouncer needs: a component that carries the bounce event. ButtonBouncer is given
// only the animator and a trigger name, so it has to find this component on its own object.
struct BounceButton : platform::Component, IBounceButton {};

TEST_F(ButtonBouncerTest, EachBounceRequestFiresTheTriggerWhileEnabled) {
    auto* object = platform::GameObject::Create("UpgradeButton");
    auto* button = object->AddComponent<BounceButton>();
    auto* animator = object->AddComponent<UiAnimator>();
    object->AddComponent<ButtonBouncer>(animator, "Bounce");
    button->OnNeedBounce.Raise();
    button->OnNeedBounce.Raise();
    // No frame has run: each request reaches the animator at once, and two in a row are not merged
    // into one.
    EXPECT_EQ(animator->TriggerCount(), 2);
    EXPECT_EQ(animator->LastTrigger(), "Bounce");
    object->SetActive(false);
    object->SetActive(true); // a repeat subscription must not double the trigger
    button->OnNeedBounce.Raise();
    // Two from before plus one. A subscription kept through the disable and added again would give
    // 4.
    EXPECT_EQ(animator->TriggerCount(), 3);
}

using ShadowUpdaterTest = HelpersTest;

TEST_F(ShadowUpdaterTest, ShadowFollowsAfterTheFrameOffsetAlongTheLight) {
    auto* vehicle = platform::GameObject::Create("Ferry");
    auto* holder = platform::GameObject::Create("ShadowHolder", vehicle->transform());
    auto* shadow = platform::GameObject::Create("Shadow");
    auto* target = platform::GameObject::Create("Target");
    // A unit vector (0.36 + 0.64 = 1), so the last argument of each updater is the real distance
    // of the shadow.
    const platform::Vector3 light{0.6f, 0.0f, -0.8f};
    holder->AddComponent<ShadowUpdater>(&shadow->transform(), light, 0.5f);
    auto* shadow2 = platform::GameObject::Create("Shadow2");
    holder->AddComponent<ShadowUpdater_2>(&shadow2->transform(), &target->transform(), light, 2.0f);
    // Moved after the updaters were added and before the frame, so the shadows must use the new
    // positions. The holder moves only through its parent, so its world position is what counts.
    vehicle->transform().SetPosition({4.0f, 0.0f, -2.0f});
    target->transform().SetPosition({-1.0f, 0.5f, 3.0f});
    engine.RunFrame();
    const platform::Vector3 p = shadow->transform().position();
    // 4 + 0.6 × 0.5 = 4.3 and -2 - 0.8 × 0.5 = -2.4.
    EXPECT_FLOAT_EQ(p.x, 4.3f);
    EXPECT_FLOAT_EQ(p.z, -2.4f);
    const platform::Vector3 q = shadow2->transform().position();
    // Measured from the target and not from the holder: -1 + 0.6 × 2 = 0.2, the height stays 0.5,
    // and 3 - 0.8 × 2 = 1.4.
    EXPECT_FLOAT_EQ(q.x, 0.2f);
    EXPECT_FLOAT_EQ(q.y, 0.5f);
    EXPECT_FLOAT_EQ(q.z, 1.4f);
}

// A missing shadow must turn the updater off during the first frame, so that it does not go on to
// use a null transform.
TEST_F(ShadowUpdaterTest, WithoutAShadowItDisablesItself) {
    auto* holder = platform::GameObject::Create("Holder");
    auto* updater = holder->AddComponent<ShadowUpdater>(nullptr, platform::Vector3{1, 0, 0}, 1.0f);
    engine.RunFrame();
    EXPECT_FALSE(updater->enabled());
}

using ZeroRotationSetterTest = HelpersTest;

TEST_F(ZeroRotationSetterTest, WorldRotationIsIdentityAfterEachFrame) {
    auto* vehicle = platform::GameObject::Create("Vehicle");
    auto* marker = platform::GameObject::Create("Marker", vehicle->transform());
    marker->AddComponent<ZeroRotationSetter>();
    // Several turns in a row show that the rotation is cleared again in each frame and not just
    // once at the start. As a child, the marker would otherwise turn with the vehicle.
    for (float yaw : {30.0f, 135.0f, -90.0f}) {
        vehicle->transform().SetRotation(
            platform::Quaternion(glm::radians(platform::Vector3(10.0f, yaw, 0.0f))));
        engine.RunFrame();
        const platform::Quaternion q = marker->transform().rotation();
        // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1
        // and only its size is compared.
        EXPECT_NEAR(std::abs(glm::dot(q, platform::QUATERNION_IDENTITY)), 1.0f, 1e-5f) << yaw;
    }
}

} // namespace

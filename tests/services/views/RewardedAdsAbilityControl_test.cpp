// A video button follows availability: clickable with its icon, or a spinning indicator.
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "services/AdvertisingManager.h"
#include "services/views/RewardedAdsAbilityControl.h"

#include <gtest/gtest.h>

#include <memory>

using QuaveloAdvertising::AdvertisingManager;
using QuaveloAdvertising::VideoOutcome;

namespace {
struct RewardedAdsAbilityControlTest : ::testing::Test {
    std::unique_ptr<platform::Engine> engine;
    // These pointers are borrowed from the running scene and must not be used after the engine is
    // reset.
    platform::GameObject* button = nullptr;
    platform::GameObject* icon = nullptr;
    platform::GameObject* ring = nullptr;
    Quavelo::RewardedAdsAbilityControl* control = nullptr;

    void SetUp() override {
        platform::Log::SetQuiet(true);
        engine = std::make_unique<platform::Engine>(platform::EngineConfig{});
        // Set before Initialize, so the first load already succeeds and the button starts out
        // available.
        AdvertisingManager::SetOutcome(VideoOutcome::Grant);
        platform::GameObject::Create("Ads")->AddComponent<AdvertisingManager>()->Initialize();
        engine->RunFrames(2);
        button = platform::GameObject::Create("Video");
        button->AddComponent<platform::ui::RectTransform>();
        button->AddComponent<platform::ui::Image>();
        button->AddComponent<platform::ui::Button>();
        icon = platform::GameObject::Create("Icon", button->transform());
        ring = platform::GameObject::Create("Indicator", button->transform());
        // The button component and both children exist before the control is added, which receives
        // the icon and the ring as constructor arguments.
        control = button->AddComponent<Quavelo::RewardedAdsAbilityControl>(icon, ring);
        engine->RunFrame();
    }
    void TearDown() override {
        // The outcome is static and would otherwise reach the next test.
        AdvertisingManager::SetOutcome(std::nullopt);
        engine.reset();
    }
    // Reads only the button's own flag; the icon and the ring are checked apart, since the control
    // must keep all three in step.
    bool Clickable() const { return button->GetComponent<platform::ui::Button>()->interactable(); }
};
} // namespace

TEST_F(RewardedAdsAbilityControlTest, FollowsAvailabilityAndSpinsWhileWaiting) {
    EXPECT_TRUE(Clickable());
    EXPECT_TRUE(icon->activeSelf());
    EXPECT_FALSE(ring->activeSelf());

    AdvertisingManager::SetOutcome(VideoOutcome::Unavailable);
    engine->RunFrames(3); // the ready ad expires and the change is dispatched
    EXPECT_FALSE(Clickable());
    EXPECT_FALSE(icon->activeSelf());
    // An assertion, because the angle measured next means nothing unless the ring is showing.
    ASSERT_TRUE(ring->activeSelf());
    const float before = control->Angle();
    engine->RunFrames(60);
    // Sixty frames are one second, hence 55 degrees, negative for clockwise. One frame turns about
    // 0.92 degrees, so the tolerance allows for a frame more or less. The plain subtraction needs
    // an angle that does not wrap within that second.
    EXPECT_NEAR(control->Angle() - before, -55.0f, 1.5f) << "55 degrees a second, clockwise";

    AdvertisingManager::SetOutcome(VideoOutcome::Grant);
    // Availability does not return as soon as the outcome changes: the button waits for the next
    // load attempt, and 180 frames give it three seconds.
    engine->RunFrames(3 * 60); // the back-off's next load succeeds
    EXPECT_TRUE(Clickable());
    EXPECT_TRUE(icon->activeSelf());
    EXPECT_FALSE(ring->activeSelf());
}

TEST_F(RewardedAdsAbilityControlTest, DisabledHidesBothAndStopsListening) {
    button->SetActive(false);
    // activeSelf is the child's own flag and does not follow the parent, so false shows that the
    // control itself hid the icon rather than the inactive button.
    EXPECT_FALSE(icon->activeSelf());
    EXPECT_FALSE(ring->activeSelf());
    AdvertisingManager::SetOutcome(VideoOutcome::Unavailable);
    engine->RunFrames(3);
    // The same change turned the ring on in the test above, so a control still listening would
    // show it here.
    EXPECT_FALSE(ring->activeSelf()) << "no listener while disabled";
}

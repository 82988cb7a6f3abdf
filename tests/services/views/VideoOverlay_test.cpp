// The window's "VIDEO" overlay over the advertising stand-in: a one-second video covers the game
// and takes the pointers until it answers; with no duration (headless) nothing is shown and the
// answer comes on the next frames, as before.
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_info.h"
#include "services/AdvertisingManager.h"
#include "services/views/VideoOverlay.h"
#include "support/UiDriver.h"

#include <gtest/gtest.h>

#include <memory>

namespace videooverlaytest {

using QuaveloAdvertising::AdvertisingManager;
using QuaveloAdvertising::VideoOutcome;
using QuaveloAdvertising::VideoOverlay;

// Sets one button under a full-screen canvas beside the overlay, and counts clicks, grants and
// failures, so a test can tell whether a tap reached the game and which answer a request got. The
// engine is reset in TearDown while the counters captured by the callbacks still exist.
class VideoOverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetQuiet(true);
        platform::ui::ScreenInfo::Reset();
        engine = std::make_unique<platform::Engine>(platform::EngineConfig{});
        // Fixes the rate at which seconds turn into frames: one second of video is 60 frames.
        platform::Time::SetTargetFrameRate(60);
        // Taps reach the button through an event system, so without this one the click counts
        // would prove nothing.
        platform::GameObject::Create("EventSystem")->AddComponent<platform::ui::EventSystem>();
        auto* canvas = platform::GameObject::Create("Canvas");
        canvas->AddComponent<platform::ui::Canvas>();
        canvas->AddComponent<platform::ui::RectTransform>()->SetFullStretch();
        auto* o = platform::GameObject::Create("Button", canvas->transform());
        o->AddComponent<platform::ui::RectTransform>()->SetSizeDelta({400.0f, 200.0f});
        o->AddComponent<platform::ui::Image>();
        o->AddComponent<platform::ui::Button>()->onClick.Add(this, "click", [this] { ++clicks; });
        ads = platform::GameObject::Create("Ads")->AddComponent<AdvertisingManager>();
        overlay = VideoOverlay::Build(*platform::SceneManager::GetActiveScene());
        AdvertisingManager::SetOutcome(VideoOutcome::Grant);
        engine->RunFrame();
    }

    void TearDown() override {
        AdvertisingManager::SetOutcome(std::nullopt);
        // The duration is static like the outcome. Zero is the state the headless test relies on,
        // so a video test must not leave its second behind.
        AdvertisingManager::SetVideoDuration(0.0f);
        engine.reset();
    }

    // Both callbacks only count, so a test can check that one answer came exactly once and the
    // other not at all.
    void Request() {
        ads->ShowRewardedVideo([this] { ++granted; }, "free_upgrade", [this] { ++failed; });
    }

    std::unique_ptr<platform::Engine> engine;
    AdvertisingManager* ads = nullptr;
    VideoOverlay* overlay = nullptr;
    int clicks = 0;
    int granted = 0;
    int failed = 0;
};

TEST_F(VideoOverlayTest, OneSecondVideoSwallowsInputThenPays) {
    AdvertisingManager::SetVideoDuration(1.0f);
    Request();
    // The overlay is checked only after a frame has run since the request.
    testsupport::AdvanceFrames(1);
    EXPECT_TRUE(overlay->IsShown());
    testsupport::TapNode("Canvas/Button");
    EXPECT_EQ(clicks, 0) << "a tap during the video reached the game";
    // 0.8 s is 48 frames; with the one above, 11 of the 60 are left for the tap, so the video is
    // still running at the next checks.
    testsupport::AdvanceSeconds(0.8f);
    EXPECT_EQ(granted, 0) << "answered before the second was over";
    EXPECT_TRUE(overlay->IsShown());
    testsupport::AdvanceSeconds(0.4f);
    // The extra 0.4 s takes the total past one second, and five more frames leave room for the
    // answer to be delivered and the overlay to close.
    testsupport::AdvanceFrames(5);
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(failed, 0);
    EXPECT_FALSE(overlay->IsShown());
    testsupport::TapNode("Canvas/Button");
    // The same tap now gets through. A total of one also shows that the tap made during the video
    // was dropped, not held back and delivered later.
    EXPECT_EQ(clicks, 1);
}

TEST_F(VideoOverlayTest, FailedVideoAlsoEndsTheOverlay) {
    AdvertisingManager::SetVideoDuration(1.0f);
    // Replaces the Grant from SetUp before the request is made.
    AdvertisingManager::SetOutcome(VideoOutcome::Fail);
    Request();
    testsupport::AdvanceSeconds(0.5f);
    // A failing video runs its course too: halfway through, the overlay still covers the game.
    EXPECT_TRUE(overlay->IsShown());
    // 0.5 s and 0.7 s make 1.2 s, past the end of the video.
    testsupport::AdvanceSeconds(0.7f);
    testsupport::AdvanceFrames(5);
    EXPECT_EQ(granted, 0);
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(overlay->IsShown());
}

TEST_F(VideoOverlayTest, HeadlessAnswersNextFrameWithoutOverlay) {
    // No duration is set here, so it is still zero.
    Request();
    bool everShown = false;
    // Runs until the grant or for at most ten frames. Looking after each frame catches an overlay
    // that appears briefly, which a single check at the end would miss.
    for (int i = 0; i < 10 && granted == 0; ++i) {
        testsupport::AdvanceFrames(1);
        everShown = everShown || overlay->IsShown();
    }
    EXPECT_EQ(granted, 1);
    EXPECT_FALSE(everShown);
}

} // namespace videooverlaytest

// Delayed calls: never inside the call, on scaled game time, and gone with their manager.
#include "core/DelayManager.h"

#include "platform/EngineTestKit.h"
#include "platform/scene.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(DelayManager, ZeroDelayRunsNextFrameNeverInsideTheCall) {
    auto engine = enginetest::MakeEngine();
    engine->RunFrame();
    int calls = 0;
    // The counter is captured by reference, so both checks see the same variable: 0 straight after
    // the call even with no delay, then 1 once a frame has run.
    DelayManager::Instance()->CallAfterDelay(0.0f, [&calls] { ++calls; });
    EXPECT_EQ(calls, 0);
    engine->RunFrame();
    EXPECT_EQ(calls, 1);
    // Further frames must leave the count at 1, because a delayed call fires once and is not
    // repeated.
    engine->RunFrames(3);
    EXPECT_EQ(calls, 1);
}

TEST(DelayManager, DelayRunsOnScaledGameTime) {
    struct Case {
        float delay, scale;
        int frames;
    };
    // Game time per frame is scale / 60 seconds, so 1.0 at scale 2 is due after 30 frames and 0.5
    // at scale 0.5 after 60. Stopping one frame short first pins the exact frame.
    for (Case c : {Case{1.0f, 2.0f, 30}, Case{1.0f, 1.0f, 60}, Case{0.5f, 0.5f, 60}}) {
        auto engine = enginetest::MakeEngine(60);
        Time::SetTimeScale(c.scale);
        int calls = 0;
        DelayManager::Instance()->CallAfterDelay(c.delay, [&calls] { ++calls; });
        engine->RunFrames(c.frames - 1);
        EXPECT_EQ(calls, 0) << c.delay << " at " << c.scale;
        engine->RunFrame();
        EXPECT_EQ(calls, 1) << c.delay << " at " << c.scale;
    }
}

TEST(DelayManager, MissingCallbackDoesNothing) {
    auto engine = enginetest::MakeEngine();
    DelayManager::Instance()->CallAfterDelay(0.0f, nullptr);
    engine->RunFrames(2);
    EXPECT_EQ(Engine::ExceptionCount(), 0);
}

TEST(DelayManager, PendingCallsDieWithTheUnloadedScene) {
    auto engine = enginetest::MakeEngine();
    SceneManager::Register("Game", [](Scene&) {});
    SceneManager::Register("Other", [](Scene&) {});
    SceneManager::LoadScene("Game");
    SceneManager::LoadScene("Other");
    engine->RunFrame();
    // The manager found here sits in "Game", so unloading that scene takes the manager and its
    // waiting call away together.
    DelayManager* first = DelayManager::Instance();
    EXPECT_EQ(first->gameObject().scene()->name(), "Game");
    EXPECT_EQ(first->gameObject().name(), "DelayManager");
    int calls = 0;
    first->CallAfterDelay(0.5f, [&calls] { ++calls; });
    SceneManager::UnloadScene("Game");
    engine->RunFrames(60);
    EXPECT_EQ(calls, 0);
    DelayManager* fresh = DelayManager::Instance();
    EXPECT_EQ(fresh->gameObject().scene()->name(), "Other");
    // The counter is shared with the dropped call, so a final 1 can only come from the new
    // manager.
    fresh->CallAfterDelay(0.0f, [&calls] { ++calls; });
    engine->RunFrame();
    EXPECT_EQ(calls, 1);
}

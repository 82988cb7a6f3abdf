// The frame loop as a whole: clocks, exception containment, focus, input and quit.
#include "platform/engine.h"

#include "platform/EngineTestKit.h"
#include "platform/app.h"
#include "platform/clock.h"
#include "platform/headless/backend_headless.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/scene.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace platform;
using namespace enginetest;

namespace {
// Throws on each Update call, so three frames give three exceptions. The type's name and the
// exception's text both have to turn up in the log line the containment test reads.
struct Thrower : Component {
    void Update() override { throw std::runtime_error("update broke"); }
};
} // namespace

TEST(Engine, HeadlessClocksFollowTheTargetFrameRate) {
    struct Case {
        int fps;
        // Expected unscaled length of one frame. A target of 0 or -1 gives no usable length, so
        // both of those cases expect the 1/60 s step.
        double frameSeconds;
    };
    for (Case c :
         {Case{60, 1.0 / 60}, Case{300, 1.0 / 300}, Case{0, 1.0 / 60}, Case{-1, 1.0 / 60}}) {
        auto engine = MakeEngine(c.fps);
        // A scale of 2 tells the two clocks apart: at 60 fps, 30 frames make 0.5 s unscaled and
        // 1.0 s scaled, hence the 60 frame lengths expected of the scaled total.
        Time::SetTimeScale(2.0f);
        engine->RunFrames(30);
        EXPECT_EQ(Time::frameCount(), 30);
        EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), static_cast<float>(c.frameSeconds));
        EXPECT_FLOAT_EQ(Time::deltaTime(), static_cast<float>(2 * c.frameSeconds));
        EXPECT_NEAR(Time::unscaledTimeAsDouble(), 30 * c.frameSeconds, 1e-12);
        EXPECT_NEAR(Time::timeAsDouble(), 60 * c.frameSeconds, 1e-12);
        // Holds only if real time is stepped along with the frames; a clock read from the machine
        // would drift from the simulated total.
        EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), Time::unscaledTime());
    }
}

TEST(Engine, CallbackExceptionIsContainedAndCounted) {
    Journal j;
    auto engine = MakeEngine();
    // The thrower is created first: in a creation-order pass, an escaping exception would skip the
    // recorder behind it and leave its count short of 3.
    GameObject::Create("bad")->AddComponent<Thrower>();
    GameObject::Create("good")->AddComponent<Recorder>(&j, "good");
    LogCapture log;
    engine->RunFrames(3);
    EXPECT_EQ(Engine::ExceptionCount(), 3);
    EXPECT_EQ(CountOf(j, "good.Update"), 3u);
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_NE(log.Lines()[0].find("Thrower.Update on 'bad': update broke"), std::string::npos)
        << log.Lines()[0];
}

TEST(Engine, FocusAndPointerEventsArriveAtTheEventStep) {
    Journal j;
    auto engine = MakeEngine();
    GameObject::Create("o")->AddComponent<Recorder>(&j, "o");
    HeadlessBackend* backend = engine->headlessBackend();
    ASSERT_NE(backend, nullptr);
    backend->InjectFocus(false);
    backend->InjectPointer({3, {10.0f, 20.0f}, PointerPhase::Down});
    // Drops whatever creating the object recorded, so front() is the first callback of the frame
    // itself: focus must arrive before the others.
    j.clear();
    engine->RunFrame();
    EXPECT_EQ(j.front(), "o.Focus(false)");
    EXPECT_FALSE(Application::isFocused());
    ASSERT_EQ(Input::FrameEvents().size(), 1u);
    EXPECT_TRUE(Input::IsPointerDown(3));
    EXPECT_EQ(Input::PointerPosition(3), Vector2(10.0f, 20.0f));
    backend->InjectPointer({3, {11.0f, 21.0f}, PointerPhase::Up});
    backend->InjectFocus(true);
    engine->RunFrame();
    EXPECT_FALSE(Input::IsPointerDown(3));
    EXPECT_TRUE(Application::isFocused());
    // Nothing was injected for this frame, so the list must be empty: events last one frame and do
    // not pile up.
    engine->RunFrame();
    EXPECT_TRUE(Input::FrameEvents().empty());
}

TEST(Engine, QuitTellsEveryComponentThenDestroysEveryScene) {
    for (int how = 0; how < 3; ++how) {
        Journal j;
        auto engine = MakeEngine();
        GameObject::Create("a")->AddComponent<Recorder>(&j, "a");
        GameObject* off = GameObject::Create("off");
        off->AddComponent<Recorder>(&j, "off");
        // Switched off before the journal is cleared, so the quit sequence holds no OnDisable for
        // "off", though it still gets OnApplicationQuit and OnDestroy.
        off->SetActive(false);
        GameObject* kept = GameObject::Create("kept");
        kept->AddComponent<Recorder>(&j, "kept");
        SceneManager::KeepAcrossSceneLoads(kept);
        engine->RunFrames(2);
        j.clear();
        if (how == 0) engine->headlessBackend()->InjectQuit();
        if (how == 1) Application::Quit();
        if (how == 2) engine->RequestQuit();
        EXPECT_FALSE(engine->RunFrame());
        EXPECT_TRUE(engine->HasQuit());
        EXPECT_TRUE(engine->headlessBackend()->IsShutDown());
        // The quit callback reaches all three components before the first teardown call, so a
        // component can still use the others while handling it. The kept object goes last.
        EXPECT_EQ(j, (Journal{"a.OnApplicationQuit", "off.OnApplicationQuit",
                              "kept.OnApplicationQuit", "a.OnDisable", "a.OnDestroy",
                              "off.OnDestroy", "kept.OnDisable", "kept.OnDestroy"}))
            << "way " << how;
        EXPECT_EQ(SceneManager::sceneCount(), 0u);
        EXPECT_FALSE(engine->RunFrame());
    }
}

TEST(Engine, PinnedWallClockAdvancesByUnscaledFrameTime) {
    EngineConfig config;
    const DateTime start = DateTime::FromTicks(638500000000000000LL, DateTimeKind::Utc);
    config.wallClockStart = start;
    Log::SetQuiet(true);
    Engine engine(std::move(config));
    Time::SetTargetFrameRate(60);
    // The scale of 3 must not reach the wall clock: 60 frames of 1/60 s add one second, not three.
    // The match is exact, so per-frame rounding must not build up.
    Time::SetTimeScale(3.0f);
    engine.RunFrames(60);
    EXPECT_EQ(DateTime::UtcNow().Ticks() - start.Ticks(), TimeSpan::TICKS_PER_SECOND);
}

TEST(Engine, SeedSetsTheRandomStream) {
    std::vector<std::uint32_t> runs[2];
    // Each pass builds and destroys its own engine, so equal runs show that construction restarts
    // the shared stream from the seed instead of continuing it.
    for (auto& run : runs) {
        EngineConfig config;
        config.seed = 7;
        Engine engine(std::move(config));
        for (int i = 0; i < 8; ++i) run.push_back(Random::NextUInt());
    }
    EXPECT_EQ(runs[0], runs[1]);
}

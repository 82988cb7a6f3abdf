// The tap-driven speed-up factor of a passage scene: steps and the cap, the slide back and its
// exact end, restarts, taps on another passage, pause on registration, the consumer list
// without duplicates or dangling entries, and degenerate authored values.
#include "passages/PassageTimeScaleController.h"

#include "core/GameEvents.h"
#include "passages/PassagesManager.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/time.h"
#include "transport/ActivePassageComponent.h"
#include "ui/GameScreen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// A single speed-up controller runs on a real engine at 60 frames a second, watched through its
// getters and through recording consumers. The fixture sets the authored values, runs a frame,
// initializes the controller and makes its passage current. Consumers then register themselves,
// and the controller calls back into them with factors, pauses and its own end. Taps arrive either
// through the screen event, which depends on the current passage, or straight through Tap(). The
// current passage and the game events are static, so they outlive a fixture unless its teardown
// clears them.
struct RecordingConsumer : IPassageTimeScaleConsumer {
    IPassageTimeScaleProvider* provider = nullptr;
    std::vector<float> updates;
    std::vector<std::string> calls;
    void Register() override {
        if (provider) provider->OnRegistered(this);
    }
    void Remove() override {
        if (provider) provider->OnRemoved(this);
    }
    void Pause() override { calls.push_back("Pause"); }
    void Resume() override { calls.push_back("Resume"); }
    void OnTimeScaleFactorUpdate(float factor) override {
        updates.push_back(factor);
        calls.push_back("Update");
    }
    // Dropping the pointer turns later Register and Remove calls into no-ops, so a consumer that
    // outlives its provider does not call into a destroyed object.
    void OnProviderDestroyed(IPassageTimeScaleProvider* p) override {
        if (p == provider) provider = nullptr;
        calls.push_back("ProviderDestroyed");
    }
};

struct TimeScaleFixture {
    explicit TimeScaleFixture(int taps = 10, float reduce = 2.0f) {
        platform::Log::SetQuiet(true);
        engine = std::make_unique<platform::Engine>(platform::EngineConfig{});
        platform::Time::SetTargetFrameRate(60);
        platform::GameObject* root = platform::GameObject::Create("passage_1");
        passage = root->AddComponent<ActivePassageComponent>();
        passage->SetPassageId("passage_1");
        controller = root->AddComponent<PassageTimeScaleController>();
        // The authored values go in before the first frame and before Initialize, so whichever of
        // these steps reads them sees the row's numbers and not the defaults.
        controller->_tapsToMaxFactor = taps;
        controller->_reduceToDefaultFactorTime = reduce;
        engine->RunFrame();
        controller->Initialize(passage, nullptr);
        PassagesManager::SetCurrentActivePassage(passage);
    }
    ~TimeScaleFixture() {
        PassagesManager::SetCurrentActivePassage(nullptr);
        // The engine goes while the consumers still exist, because destroying the controller calls
        // OnProviderDestroyed on those still registered. Left to member order, the consumers would
        // be freed first, as they are declared last.
        engine.reset();
    }
    RecordingConsumer& AddConsumer() {
        // The controller and the tests keep raw addresses of consumers, so each one is held by its
        // own pointer and stays put when the vector grows.
        consumers.push_back(std::make_unique<RecordingConsumer>());
        consumers.back()->provider = controller;
        consumers.back()->Register();
        return *consumers.back();
    }
    std::unique_ptr<platform::Engine> engine;
    ActivePassageComponent* passage = nullptr;
    PassageTimeScaleController* controller = nullptr;
    std::vector<std::unique_ptr<RecordingConsumer>> consumers;
};

} // namespace

TEST(PassageTimeScaleController, TapsStepTheFactorUpToOne) {
    struct Case {
        int taps;
        float factor;
    } cases[] = {{1, 0.1f}, {5, 0.5f}, {10, 1.0f}, {12, 1.0f}};
    for (const Case& c : cases) {
        TimeScaleFixture f;
        RecordingConsumer& consumer = f.AddConsumer();
        for (int i = 0; i < c.taps; ++i) GameScreen::OnTapButtonClicked.Raise();
        EXPECT_NEAR(f.controller->CurrentTimeScaleFactor(), c.factor, 1e-5f) << c.taps << " taps";
        // No frame runs between the taps, so the slide back takes nothing off. The extra 1 in the
        // count below is the answer to registration: 12 taps give 1 + 10 = 11 updates.
        EXPECT_NEAR(consumer.updates.back(), c.factor, 1e-5f) << c.taps << " taps";
        // Taps past the cap change nothing, so they notify nobody.
        EXPECT_EQ(consumer.updates.size(), 1u + std::min(c.taps, 10)) << c.taps << " taps";
    }
}

TEST(PassageTimeScaleController, SlideBackIsLinearAndExactlyZeroInTheFirstFrameAfterItsTime) {
    TimeScaleFixture f;
    for (int i = 0; i < 12; ++i) f.controller->Tap();
    ASSERT_FLOAT_EQ(f.controller->CurrentTimeScaleFactor(), 1.0f);
    // Tapped between frames: the slide takes its first step in the next frame.
    const double start = platform::Time::timeAsDouble();
    f.engine->RunFrame();
    // One frame of 1/60 s out of a 2 s slide takes off about 0.0083, leaving about 0.9917.
    EXPECT_NEAR(f.controller->CurrentTimeScaleFactor(), 1.0f - platform::Time::deltaTime() / 2.0f,
                1e-6f);
    f.engine->RunFrames(59);
    EXPECT_NEAR(f.controller->CurrentTimeScaleFactor(), 0.5f, 0.02f);
    // Until 2 s have passed the factor is positive or (at exactly 2 s) zero; after, exactly 0.
    while (platform::Time::timeAsDouble() - start < 2.0 - 1e-9) {
        EXPECT_GE(f.controller->CurrentTimeScaleFactor(), 0.0f);
        f.engine->RunFrame();
    }
    f.engine->RunFrames(2);
    EXPECT_EQ(f.controller->CurrentTimeScaleFactor(), 0.0f);
    EXPECT_FALSE(f.controller->IsSlidingBack());
}

TEST(PassageTimeScaleController, TapDuringTheSlideRestartsItFromTheHigherValue) {
    TimeScaleFixture f;
    for (int i = 0; i < 5; ++i) f.controller->Tap();
    f.engine->RunFrames(61); // about halfway down: 0.25
    const float halfway = f.controller->CurrentTimeScaleFactor();
    ASSERT_NEAR(halfway, 0.25f, 0.02f);
    f.controller->Tap();
    EXPECT_NEAR(f.controller->CurrentTimeScaleFactor(), halfway + 0.1f, 1e-5f);
    // A fresh 2 s slide: after one more second the factor is half of the restart value.
    f.engine->RunFrames(61);
    // A slide lasts 2 s whatever value it starts from, so its speed depends on the start. From
    // 0.35, one second leaves 0.175; keeping the first slide's speed of 0.25 a second would leave
    // 0.10 and fail.
    EXPECT_NEAR(f.controller->CurrentTimeScaleFactor(), (halfway + 0.1f) / 2.0f, 0.02f);
}

TEST(PassageTimeScaleController, ScreenTapsCountOnlyOnTheCurrentPassage) {
    TimeScaleFixture f;
    platform::GameObject* other = platform::GameObject::Create("passage_2");
    auto* otherPassage = other->AddComponent<ActivePassageComponent>();
    // The other passage has no controller of its own, so a tap here can only show up wrongly on
    // the fixture's controller.
    PassagesManager::SetCurrentActivePassage(otherPassage);
    GameScreen::OnTapButtonClicked.Raise();
    EXPECT_EQ(f.controller->CurrentTimeScaleFactor(), 0.0f);
    EXPECT_FALSE(f.controller->IsActive());
    PassagesManager::SetCurrentActivePassage(f.passage);
    GameScreen::OnTapButtonClicked.Raise();
    EXPECT_NEAR(f.controller->CurrentTimeScaleFactor(), 0.1f, 1e-6f);
    PassagesManager::SetCurrentActivePassage(nullptr);
    GameScreen::OnTapButtonClicked.Raise();
    EXPECT_NEAR(f.controller->CurrentTimeScaleFactor(), 0.1f, 1e-6f);
}

TEST(PassageTimeScaleController,
     ConsumersAreListedOnceAnsweredAtOnceAndPausedWhenRegisteredInAPause) {
    TimeScaleFixture f;
    RecordingConsumer& twice = f.AddConsumer();
    // The second Register neither lists the consumer again nor answers it again: its updates stay
    // at the initial 0.0 until the tap adds 0.1.
    twice.Register();
    EXPECT_EQ(f.controller->ConsumerCount(), 1u);
    f.controller->Tap();
    EXPECT_EQ(twice.updates, (std::vector<float>{0.0f, 0.1f})) << "one update per change";
    GameEvents::OnGamePaused.Raise();
    RecordingConsumer& late = f.AddConsumer();
    // A late consumer first gets the current factor and then the pause, so it knows its speed
    // before it is stopped.
    EXPECT_EQ(late.calls, (std::vector<std::string>{"Update", "Pause"}));
    EXPECT_FLOAT_EQ(late.updates.front(), 0.1f);
    GameEvents::OnGameResumed.Raise();
    EXPECT_EQ(twice.calls.back(), "Resume");
    EXPECT_EQ(late.calls.back(), "Resume");
    // The pause leaves the factor alone.
    EXPECT_FLOAT_EQ(f.controller->CurrentTimeScaleFactor(), 0.1f);
    twice.Remove();
    f.controller->Tap();
    EXPECT_EQ(twice.updates.size(), 2u) << "a removed consumer hears nothing";
    // The late consumer has heard 0.1 on registering and 0.2 from this tap, while the removed one
    // stays at its two.
    EXPECT_EQ(late.updates.size(), 2u);
}

TEST(PassageTimeScaleController, ProviderGoingFirstTellsItsConsumersAndIsNeverCalledAgain) {
    TimeScaleFixture f;
    RecordingConsumer& consumer = f.AddConsumer();
    f.controller->Tap();
    platform::GameObject::Destroy(&f.passage->gameObject());
    // Destruction is complete only after this frame. From here on the fixture's passage and
    // controller pointers dangle and must not be followed.
    f.engine->RunFrame();
    EXPECT_EQ(consumer.provider, nullptr);
    EXPECT_EQ(consumer.calls.back(), "ProviderDestroyed");
    // Nothing is left listening to the game's taps or pauses.
    const std::size_t calls = consumer.calls.size();
    GameScreen::OnTapButtonClicked.Raise();
    GameEvents::OnGamePaused.Raise();
    EXPECT_EQ(consumer.calls.size(), calls);
    EXPECT_EQ(GameScreen::OnTapButtonClicked.Count(), 0u);
    EXPECT_EQ(PassagesManager::OnActivePassageChanged.Count(), 0u);
}

TEST(PassageTimeScaleController, DegenerateAuthoredValuesKeepTheFactorFiniteAndTheSlideShort) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        int taps;
        float reduce;
        float afterOneTap;
        // At 60 frames a second a 2 s slide takes 120 frames, and 125 leaves a small margin. A
        // zero, negative or non-finite time must be over one frame after the tap's own.
        int framesToZero; // frames after the tap's own frame
    } cases[] = {
        {0, 2.0f, 1.0f, 125}, {-3, 2.0f, 1.0f, 125}, {10, 0.0f, 0.1f, 1},
        {10, -1.0f, 0.1f, 1}, {10, nan, 0.1f, 1},    {10, inf, 0.1f, 1},
    };
    for (const Case& c : cases) {
        // The capture starts before the fixture, so it also catches messages logged while the
        // controller is being set up.
        platform::LogCapture log;
        TimeScaleFixture f(c.taps, c.reduce);
        RecordingConsumer& consumer = f.AddConsumer();
        f.controller->Tap();
        const std::string what =
            "taps " + std::to_string(c.taps) + " reduce " + std::to_string(c.reduce);
        EXPECT_NEAR(f.controller->CurrentTimeScaleFactor(), c.afterOneTap, 1e-6f) << what;
        // A zero or negative reduce time with a valid tap count is left out: those rows check the
        // factor but demand no log entry.
        if (c.taps <= 0 || !std::isfinite(c.reduce)) {
            EXPECT_TRUE(log.Contains("passage_1")) << what << ": logged as a content error";
        }
        f.engine->RunFrame(); // the tap's own frame
        f.engine->RunFrames(c.framesToZero);
        EXPECT_EQ(f.controller->CurrentTimeScaleFactor(), 0.0f) << what;
        for (float u : consumer.updates) EXPECT_TRUE(std::isfinite(u)) << what;
    }
}

// The start steps as content plays them: a wait on a tutorial's own delay, a destroy that is
// safe to replay, and a fade that lands exactly on its end value however long its frames are;
// and a scene sequence that plays its steps in order on each enable.
#include "platform/assets.h"
#include "platform/object.h"
#include "platform/ui/canvas_group.h"
#include "support/IdleGameHarness.h"
#include "tutorial/BaseSequence.h"
#include "tutorial/TutorialData.h"
#include "tutorial/steps/TutorialSteps.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

namespace {

// Routines run on a component, so the tests need one to start a step on; it adds no behaviour that
// could affect the timing.
struct Runner : platform::Component {};

class TutorialSteps : public idletest::IdleTest {
protected:
    // The base sets up first and the game starts next, so the runner is created in a running game
    // and ticks with its frames.
    void SetUp() override {
        IdleTest::SetUp();
        StartGame(false);
        runner = platform::GameObject::Create("Runner")->AddComponent<Runner>();
    }
    // Plays one step as the controller does; the frames it took to end (or -1 past `cap`).
    int Play(ISequence& step, int cap = 600, double frame = 1.0 / 60.0) {
        // Init comes before Do, on the same step object, so a second Play of one step starts it
        // afresh.
        step.Init();
        platform::RoutineHandle h = runner->StartRoutine(step.Do());
        // The check comes before the frame, so n is the number of frames advanced when the routine
        // is found ended: a routine over at the first check gives 0, one that needs a single frame
        // gives 1.
        for (int n = 0; n <= cap; ++n) {
            if (!runner->IsRoutineRunning(h)) return n;
            game->Frames(1, frame);
        }
        return -1;
    }
    Runner* runner = nullptr;
};

} // namespace

TEST_F(TutorialSteps, WaitForTutorialIDDelayWaitsTheDelayOfItsContent) {
    // The expected second comes from the shipped data, so the content root has to point there
    // before the step looks its delay up.
    platform::Assets::SetContentRoot(std::string(QUAVELO_TEST_DIR) + "/../content");
    Quavelo::WaitForTutorialIDDelay wait;
    wait._id = TutorialID::ButtonUpgrade; // 1 s in the shipped data
    // Nine seconds would be about 540 frames, still under the cap of 600, so a step that kept this
    // value would fail on its frame count and not as a timeout.
    wait._delay = 9.0f;                   // what it had is replaced
    const int frames = Play(wait);
    EXPECT_FLOAT_EQ(wait._delay, 1.0f);
    // One second of 1/60 s frames is 60; the margin of 2 leaves room for the starting frame and
    // for rounding in the summed time.
    EXPECT_NEAR(frames, 60, 2);
}

TEST_F(TutorialSteps, DestroySceneObjectRemovesItsTargetAndReplaysHarmlessly) {
    platform::GameObject* target = platform::GameObject::Create("Doomed");
    // The raw pointer can't be asked about an object that has been destroyed; the ref can, and
    // reads null by then.
    platform::Ref<platform::GameObject> ref(target);
    Quavelo::DestroySceneObject destroy;
    destroy._target = "Doomed";
    EXPECT_EQ(Play(destroy), 1) << "it waits one frame";
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(Play(destroy), 1) << "a replay with the object gone still ends";
}

TEST_F(TutorialSteps, FadeAlphaCanvasGroupEndsOnItsEndValue) {
    auto* node = platform::GameObject::Create("Fader");
    auto* group = node->AddComponent<platform::ui::CanvasGroup>();
    // Frame counts are a range, since summed float time may cross the end a frame early or late.
    struct Case {
        const char* what;
        float start, end, time;
        double frame;
        int minFrames, maxFrames;
    };
    // 0.5 s at 60 fps is 30 frames. A 2 s frame passes the whole fade at once, and a time of zero
    // or less must still take one frame and reach the end value, with no division by the time
    // spoiling it.
    const Case cases[] = {
        {"half a second of 60 fps frames", 0.0f, 1.0f, 0.5f, 1.0 / 60.0, 30, 33},
        {"one long frame past the time", 1.0f, 0.0f, 0.5f, 2.0, 1, 3},
        {"no time", 0.2f, 0.8f, 0.0f, 1.0 / 60.0, 1, 1},
        {"a negative time", 0.2f, 0.8f, -1.0f, 1.0 / 60.0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A value that is neither end of any row. Without it the last row would begin at the 0.8
        // left by the row before, which is its own end value, and a fade that did nothing would
        // pass.
        group->alpha = 0.5f;
        Quavelo::FadeAlphaCanvasGroup fade;
        fade._canvasGroups = "Fader";
        fade._start = c.start;
        fade._end = c.end;
        fade._time = c.time;
        // Each bound starts at the opposite extreme, so the first sample replaces whichever it
        // improves on.
        float lowest = 1.0f, highest = 0.0f;
        fade.Init();
        platform::RoutineHandle h = runner->StartRoutine(fade.Do());
        int frames = 0;
        while (runner->IsRoutineRunning(h) && frames < 600) {
            // Sampled before each frame: this catches the values on the way, while the value after
            // the last frame is checked against the end below.
            lowest = std::min(lowest, group->alpha);
            highest = std::max(highest, group->alpha);
            game->Frames(1, c.frame);
            ++frames;
        }
        EXPECT_FLOAT_EQ(group->alpha, c.end);
        EXPECT_GE(frames, c.minFrames);
        EXPECT_LE(frames, c.maxFrames);
        // Never past either end, even when a frame overshoots the time.
        EXPECT_GE(lowest, std::min(c.start, c.end) - 1e-6f);
        // The 0.5 is the preset alpha, which the first sample may still read.
        EXPECT_LE(highest, std::max({c.start, c.end, 0.5f}) + 1e-6f);
    }
}

// A plain TEST without the fixture: the JSON is parsed from memory, so no game has to run.
TEST(TutorialStepsContent, TheStepsReadTheirFieldsFromContent) {
    const nlohmann::json j = nlohmann::json::parse(R"({"tutorial": [{"tutorialID": "StartGame",
        "startActions": [{"$type": "Quavelo.WaitForTutorialIDDelay", "id": "BuyBoatHouse"},
                         {"$type": "Quavelo.DestroySceneObject", "target": "Canvas/Old"},
                         {"$type": "Quavelo.FadeAlphaCanvasGroup", "canvasGroups": "Canvas/Fade",
                          "start": 1, "end": 0, "time": 0.25}]}]})");
    platform::ContentReader reader(j, "Tutorial/TutorialData.json", "", nullptr);
    Quavelo::TutorialData data;
    ReadContent(reader, data);
    // A reference into data, which owns the steps; the pointers taken from it below are borrowed.
    const auto& steps = data.Tutorial().front().StartActions();
    ASSERT_EQ(steps.size(), 3u);
    auto* wait = dynamic_cast<Quavelo::WaitForTutorialIDDelay*>(steps[0].get());
    auto* destroy = dynamic_cast<Quavelo::DestroySceneObject*>(steps[1].get());
    auto* fade = dynamic_cast<Quavelo::FadeAlphaCanvasGroup*>(steps[2].get());
    // A cast gives null when the "$type" built another class, so this stops the test before the
    // fields are read through it.
    ASSERT_TRUE(wait && destroy && fade);
    EXPECT_EQ(wait->_id, TutorialID::BuyBoatHouse);
    EXPECT_EQ(destroy->_target, "Canvas/Old");
    EXPECT_EQ(fade->_canvasGroups, "Canvas/Fade");
    EXPECT_FLOAT_EQ(fade->_start, 1.0f);
    EXPECT_FLOAT_EQ(fade->_end, 0.0f);
    EXPECT_FLOAT_EQ(fade->_time, 0.25f);
}

namespace {
// A step that records its start and lasts `frames` frames.
struct Recorded : ISequence {
    // Borrowed from the test and shared by its steps, so the letters of different steps land in
    // one string in the order they ran.
    std::string* log;
    char name;
    int frames;
    Recorded(std::string* l, char n, int f) : log(l), name(n), frames(f) {}
    // Init writes the small letter and Do the capital, so "aAbB" shows that B is not even
    // initialised until A has ended.
    void Init() override { *log += static_cast<char>(std::tolower(name)); }
    platform::Routine Do() override {
        *log += name;
        for (int i = 0; i < frames; ++i) co_await platform::NextFrame();
    }
    std::string TypeName() const override { return "Test.Recorded"; }
};
} // namespace

TEST_F(TutorialSteps, BaseSequencePlaysItsStepsInOrderAndAgainOnTheNextEnable) {
    std::string log;
    std::vector<std::unique_ptr<ISequence>> steps;
    // A lasts three frames, so the two frames advanced first leave it running; the next three see
    // it end and B start.
    steps.push_back(std::make_unique<Recorded>(&log, 'A', 3));
    steps.push_back(std::make_unique<Recorded>(&log, 'B', 1));
    auto* o = platform::GameObject::Create("Sequence");
    auto* sequence = o->AddComponent<Quavelo::BaseSequence>(std::move(steps));
    EXPECT_EQ(log, "aA") << "the first step starts on enable; the next waits for its end";
    game->Frames(2);
    EXPECT_EQ(log, "aA");
    game->Frames(3);
    EXPECT_EQ(log, "aAbB");
    game->Frames(2);
    EXPECT_FALSE(sequence->IsPlaying());

    log.clear();
    // Off and on again starts a new run, and one frame later A is still in its three frames when
    // the second disable comes.
    o->SetActive(false);
    o->SetActive(true);
    game->Frames(1);
    o->SetActive(false);
    // Five frames would be enough for A to end and B to begin if the routine had kept running.
    game->Frames(5);
    EXPECT_EQ(log, "aA") << "a disable stops it where it is";
    o->SetActive(true);
    EXPECT_EQ(log, "aAaA") << "the next enable starts over";
}

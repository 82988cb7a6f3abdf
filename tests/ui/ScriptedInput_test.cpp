// Input scripts: malformed steps are refused naming their index, targets resolve to what a
// finger would hit, and a target that does not resolve stops the run.
#include "platform/ui/button.h"
#include "support/UiDriver.h"
#include "ui/GameWorld.h"
#include "ui/ScriptedInput.h"

using Quavelo::ScriptedInput;

TEST(ScriptedInput, MalformedStepsAreRefusedNamingTheStep) {
    // The expected text is a fragment of the error, not the whole message. Step numbers in it
    // count from zero, so "step 1" is the second entry of the script.
    struct Case {
        const char* json;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"frame": 1})", "expected an array"},
        {R"([{"frame": 1, "tap": [1, 2]}, {"tap": [1, 2]}])", "step 1: \"frame\""},
        {R"([{"frame": -1, "tap": [1, 2]}])", "step 0: \"frame\""},
        {R"([{"frame": 1}])", "step 0: expected exactly one action"},
        {R"([{"frame": 1, "tap": [1, 2], "press": [1, 2]}])",
         "step 0: expected exactly one action"},
        {R"([{"frame": 1, "poke": [1, 2]}])", "step 0: unknown action \"poke\""},
        {R"([{"frame": 1, "tap": "menu:Main"}])", "step 0: \"tap\": unknown target"},
        {R"([{"frame": 1, "tap": [1]}])", "step 0: \"tap\": expected a target"},
        {R"([{"frame": 1, "drag": {"from": [1, 2], "by": [1]}}])", "step 0: \"drag\""},
        {R"([{"frame": 1, "drag": {"from": [1, 2], "by": [1, 2], "frames": 0}}])",
         "step 0: \"frames\""},
        {R"([{"frame": 1, "video": "maybe"}])", "step 0: \"video\""},
        {R"([{"frame": 1, "tap": "ui:A"}, {"frame": 2, "release": "scene:"}])",
         "step 1: \"release\": unknown target"},
        {"[{", "malformed JSON at byte"},
        // An absence pushing the clock out of the calendar (and into the saved background date).
        {R"([{"frame": 1, "focus": {"lost": 1e308}}])", "step 0: \"focus\": expected"},
        {R"([{"frame": 1, "focus": {"lost": 315576001}}])", "step 0: \"focus\": expected"},
        {R"([{"frame": 1, "focus": {"lost": -1}}])", "step 0: \"focus\": expected"},
        {R"([[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]])",
         "nested deeper than 64"},
        // Scripts written with "after" run in file order: a "frame" among them is refused.
        {R"([{"after": 0, "tap": [1, 2]}, {"frame": 5, "tap": [1, 2]}])",
         "step 1: \"frame\": a script written with \"after\""},
        {R"([{"after": -1, "tap": [1, 2]}])", "step 0: \"after\""},
        {R"([{"after": 0, "wait": "ready:Foo"}])", "step 0: \"wait\": unknown condition"},
        {R"([{"after": 0, "wait": "shown:[1, 2]"}])", "step 0: \"wait\""},
        {R"([{"after": 0, "wait": "hint", "max_frames": 0}])", "step 0: \"max_frames\""},
        {R"([{"after": 0, "quit": false}])", "step 0: \"quit\""},
        {R"([{"frame": 0, "quit": true}])", "step 0: \"wait\" and \"quit\" steps"},
        {R"([{"after": 0, "tap": "hint:"}])", "step 0: \"tap\": unknown target"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::vector<ScriptedInput::Step> steps;
        // Parse returns an error text on failure and an empty optional on success, which is why
        // the valid scripts in this file are checked with ASSERT_FALSE or EXPECT_FALSE.
        auto error = ScriptedInput::Parse(c.json, "s.json", steps);
        ASSERT_TRUE(error.has_value());
        EXPECT_NE(error->find(c.expected), std::string::npos) << *error;
        // Searching backwards from position 0 can match only at the very start, so this checks
        // that the message begins with the file name passed to Parse.
        EXPECT_EQ(error->rfind("s.json", 0), 0u) << *error;
    }
    std::vector<ScriptedInput::Step> steps;
    // The frames are written as 3, 1, 2, 2, 4 and come out as press, drag, video, tap, focus; the
    // drag stays ahead of the video because it was written first. The absence of 315576000 is the
    // largest one accepted, as the table above refuses one more.
    EXPECT_FALSE(ScriptedInput::Parse(
        R"([{"frame": 3, "tap": "ui:A/B"}, {"frame": 1, "press": [5, 6]},
            {"frame": 2, "drag": {"from": "scene:House", "by": [10, -4], "frames": 3}},
            {"frame": 2, "video": "unavailable"}, {"frame": 4, "focus": {"lost": 315576000}}])",
        "s.json", steps));
    // An ASSERT, because the lines below index into the vector and must not run on a shorter one.
    ASSERT_EQ(steps.size(), 5u);
    // In frame order, equal frames as written.
    EXPECT_EQ(steps[0].action, ScriptedInput::Step::Action::Press);
    EXPECT_EQ(steps[1].action, ScriptedInput::Step::Action::Drag);
    EXPECT_EQ(steps[1].target.path, "House");
    EXPECT_EQ(steps[2].action, ScriptedInput::Step::Action::Video);
    EXPECT_EQ(steps[3].target.kind, ScriptedInput::Target::Kind::Ui);
}

using ScriptedInputRun = uitest::GameWorld;

TEST_F(ScriptedInputRun, StepsSendOrdinaryPointersToTheirTargets) {
    int buttonClicks = 0;
    testsupport::Node("Canvas/Main/HudButton")
        ->GetComponent<platform::ui::Button>()
        ->onClick.Add(this, "count", [&] { ++buttonClicks; });
    std::vector<ScriptedInput::Step> steps;
    // The frames are spaced so that one gesture ends before the next begins: the drag starts at 7
    // and takes 4 frames, well before the press at 14. Press and release are separate steps on
    // neighbouring frames, at the same point.
    ASSERT_FALSE(ScriptedInput::Parse(R"([
        {"frame": 1, "tap": "ui:Canvas/Main/HudButton"},
        {"frame": 4, "tap": "scene:House"},
        {"frame": 7, "drag": {"from": "scene:House", "by": [-300, 0], "frames": 4}},
        {"frame": 14, "press": [540, 1500]},
        {"frame": 15, "release": [540, 1500]},
        {"frame": 16, "video": "fail"}
    ])",
                                      "s.json", steps));
    ScriptedInput script;
    script.SetSteps(steps);
    // Tick comes before RunFrame, so the input a step sends is there for the engine frame of the
    // same number. Zero means carry on, and 20 frames reach past the last step at 16.
    for (std::int64_t f = 0; f < 20; ++f) {
        ASSERT_EQ(script.Tick(f), 0);
        engine->RunFrame();
    }
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(buttonClicks, 1);
    // The house tap and the release; the drag started on the house clicks nothing.
    EXPECT_EQ(houseClicks, 1);
    EXPECT_EQ(taps, 3);
    // A video step touches no target; it sets the answer that is read through the static
    // VideoAnswer, and that answer is still in place after the script has finished.
    EXPECT_EQ(ScriptedInput::VideoAnswer(), ScriptedInput::Video::Fail);
}

TEST_F(ScriptedInputRun, UnresolvedTargetStopsTheRun) {
    std::vector<ScriptedInput::Step> steps;
    ASSERT_FALSE(ScriptedInput::Parse(
        R"([{"frame": 0, "tap": [10, 10]}, {"frame": 2, "tap": "scene:NoSuchHouse"}])", "s.json",
        steps));
    ScriptedInput script;
    script.SetSteps(steps);
    platform::LogCapture log;
    // A target is looked up when its step falls due, not when the script is parsed or loaded. The
    // missing house therefore goes unnoticed at frames 0 and 1, and Tick returns the error code at
    // frame 2.
    EXPECT_EQ(script.Tick(0), 0);
    EXPECT_EQ(script.Tick(1), 0);
    EXPECT_EQ(script.Tick(2), ScriptedInput::EXIT_SCRIPT_ERROR);
    EXPECT_TRUE(log.Contains("step 1: target \"NoSuchHouse\" not found"));
}

TEST_F(ScriptedInputRun, WaitStepsTimeOutNamingTheConditionAndUnrunStepsAreNamed) {
    struct Case {
        const char* json;
        std::int64_t frames; // ticks given
        int expected;        // Tick's answer at the last frame
        const char* message; // in the log (timeout) or UnrunMessage
    };
    // The first row times out because its limit of 5 frames lies within the 10 ticks. The second
    // has no limit of its own and is still waiting after 10 ticks, which is no error. The third
    // falls due within its 5 ticks and finds no hint to tap. The fourth is planned for frame 50
    // and is never reached.
    const Case cases[] = {
        {R"([{"after": 0, "wait": "hint", "max_frames": 5}, {"after": 0, "tap": [1, 1]}])", 10,
         ScriptedInput::EXIT_SCRIPT_ERROR, "script: step 0: wait \"hint\" not met within 5 frames"},
        {R"([{"after": 0, "wait": "completed:StartGame"}, {"after": 0, "quit": true}])", 10, 0,
         "step 0 (wait \"completed:StartGame\") not run"},
        {R"([{"after": 3, "tap": "hint:ButtonUpgrade"}])", 5, ScriptedInput::EXIT_SCRIPT_ERROR,
         "step 0: no hint of ButtonUpgrade is drawn"},
        {R"([{"frame": 50, "tap": [1, 1]}])", 10, 0, "step 0 (tap) not run"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::vector<ScriptedInput::Step> steps;
        ASSERT_FALSE(ScriptedInput::Parse(c.json, "s.json", steps));
        ScriptedInput script;
        script.SetSteps(steps);
        platform::LogCapture log;
        int rc = 0;
        // Stops at the first non-zero answer, so that rc keeps the error code and no later Tick
        // can replace it.
        for (std::int64_t f = 0; f < c.frames && rc == 0; ++f) rc = script.Tick(f);
        EXPECT_EQ(rc, c.expected);
        // A script that failed has named its step in the log. One that merely ran out of frames
        // has logged no error, so the step left over is asked for through FirstUnrunStep and
        // UnrunMessage.
        if (rc == 0) {
            ASSERT_TRUE(script.FirstUnrunStep().has_value());
            EXPECT_NE(script.UnrunMessage().find(c.message), std::string::npos)
                << script.UnrunMessage();
        } else {
            EXPECT_TRUE(log.Contains(c.message));
        }
    }

    // Waits met in order, then a quit: every step ran, the quit is asked for.
    std::vector<ScriptedInput::Step> steps;
    ASSERT_FALSE(ScriptedInput::Parse(
        R"([{"after": 0, "wait": "shown:ui:Canvas/Main/HudButton"}, {"after": 2, "quit": true}])",
        "s.json", steps));
    ScriptedInput script;
    script.SetSteps(steps);
    // The button is already shown, so the wait is met at frame 0, and the quit follows two frames
    // later at frame 2, the last of these three ticks. Tick still answers 0 then: a quit is a
    // request read through QuitRequested, not an error code.
    for (std::int64_t f = 0; f < 3; ++f) ASSERT_EQ(script.Tick(f), 0);
    EXPECT_TRUE(script.QuitRequested());
    EXPECT_FALSE(script.FirstUnrunStep().has_value());
}

// Animator state machines: pending triggers, bools, exit-time transitions, Play at a
// normalised time, Rebind, event marks crossed in long frames, keys moving nodes, state-enter
// behaviours, and content faults.
#include "platform/animator.h"

#include "platform/content_json.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/transform.h"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

using platform::AnimatorController;

namespace {

// Holds the state machine that most tests here run: a looping default state, a looping state that
// moves a child node, a one-shot state and a state governed by a bool. The fixture parses it into
// a controller and gives it to an animator on a two-node hierarchy. Tests then set parameters and
// call Step by hand, so the time that passes is exact and transitions are taken inside that call.
// Event and key times are fractions of the clip, not seconds, which matters in states whose length
// is not 1.
const char* HELICOPTER = R"({
  "defaultState": "Idle",
  "triggers": ["Start", "Recieve"],
  "bools": [{"name": "Hoock", "default": false}],
  "states": [
    {"name": "Idle", "length": 1, "loop": true, "events": [{"time": 0.25, "name": "Tick"}, {"time": 0.75, "name": "Tock"}]},
    {"name": "Fly", "length": 2, "loop": true,
     "keys": [{"node": "Rotor", "property": "position", "keys": [[0, 0, 0, 0], [1, 0, 2, 0]]}]},
    {"name": "Bounce", "length": 0.5, "events": [{"time": 1, "name": "Bounced"}]},
    {"name": "Fish", "length": 1, "loop": true}
  ],
  "transitions": [
    {"from": "Idle", "to": "Fly", "trigger": "Start"},
    {"from": "Any", "to": "Bounce", "trigger": "Recieve"},
    {"from": "Bounce", "to": "Idle", "exitTime": 1},
    {"from": "Any", "to": "Fish", "bool": "Hoock", "value": true},
    {"from": "Fish", "to": "Idle", "bool": "Hoock", "value": false}
  ]
})";

std::shared_ptr<const AnimatorController> Read(const char* json) {
    // Filled through a mutable pointer and returned as const, so an animator cannot alter the
    // controller it is given.
    auto c = std::make_shared<AnimatorController>();
    // The name given here is the source that content errors quote, and the fault test looks for it
    // in their messages.
    platform::ReadContent(platform::ContentReader(nlohmann::json::parse(json), "a.json"), *c);
    return c;
}

class Animator : public testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetQuiet(true);
        object = platform::GameObject::Create("Heli");
        // The name has to match the node named by Fly's keys, or the position checks would have
        // nothing moving to read.
        rotor = platform::GameObject::Create("Rotor", object->transform());
        animator = object->AddComponent<platform::Animator>();
        animator->SetController(Read(HELICOPTER));
    }
    // Built before SetUp runs, so it already exists when the objects are created. The pointers
    // below only refer to those objects; the fixture does not delete them.
    platform::Engine engine;
    platform::GameObject* object = nullptr;
    platform::GameObject* rotor = nullptr;
    platform::Animator* animator = nullptr;
};

} // namespace

TEST_F(Animator, TriggerStaysPendingUntilATransitionUsesItOrItIsReset) {
    // In Fly no transition reads Start, so a second Start waits.
    animator->SetTrigger("Start");
    animator->Step(0.01f);
    EXPECT_EQ(animator->CurrentStateName(), "Fly");
    EXPECT_FALSE(animator->IsTriggerSet("Start")) << "used by the transition";
    animator->SetTrigger("Start");
    animator->Step(0.01f);
    EXPECT_TRUE(animator->IsTriggerSet("Start"));
    animator->ResetTrigger("Start");
    EXPECT_FALSE(animator->IsTriggerSet("Start"));
    animator->SetTrigger("Start");
    // Rebind drops the waiting trigger and also returns the machine to its default state.
    animator->Rebind();
    EXPECT_FALSE(animator->IsTriggerSet("Start"));
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

TEST_F(Animator, BoolAndExitTimeTransitions) {
    animator->SetBool("Hoock", true);
    animator->Step(0.01f);
    EXPECT_EQ(animator->CurrentStateName(), "Fish");
    // Clearing the bool matters twice: it opens the way from Fish to Idle, and it stops the Any
    // transition from pulling the machine straight back into Fish.
    animator->SetBool("Hoock", false);
    animator->Step(0.01f);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    animator->SetTrigger("Recieve");
    animator->Step(0.01f);
    EXPECT_EQ(animator->CurrentStateName(), "Bounce");
    // Bounce lasts 0.5 s. After 0.2 s it is still playing; a further 0.4 s passes its end, where
    // the exit time of 1 lets it leave.
    animator->Step(0.2f);
    EXPECT_EQ(animator->CurrentStateName(), "Bounce");
    animator->Step(0.4f);
    EXPECT_EQ(animator->CurrentStateName(), "Idle") << "a one-shot clip hands back at its end";
}

TEST_F(Animator, LongFrameFiresEveryMarkCrossedOncePerCrossingInOrder) {
    std::vector<std::string> fired;
    animator->AddEventHandler("Tick", this, [&] { fired.push_back("Tick"); });
    animator->AddEventHandler("Tock", this, [&] { fired.push_back("Tock"); });
    // Stops short of the first mark at 0.25 of the one-second clip, so nothing may fire yet.
    animator->Step(0.2f);
    EXPECT_TRUE(fired.empty());
    animator->Step(2.1f); // 0.2 -> 2.3: marks at .25 .75 1.25 1.75 2.25
    EXPECT_EQ(fired, (std::vector<std::string>{"Tick", "Tock", "Tick", "Tock", "Tick"}));
    // Handlers are registered under an owner, so one call removes both. The next full second
    // crosses two marks, yet the count stays at five.
    animator->RemoveEventHandlers(this);
    animator->Step(1.0f);
    EXPECT_EQ(fired.size(), 5u);
}

TEST_F(Animator, SpeedScalesTimeAndPlayJumpsToANormalisedTime) {
    // At double speed 0.25 s covers 0.5 s of the one-second clip, hence a normalised time of 0.5.
    animator->speed = 2.0f;
    animator->Step(0.25f);
    EXPECT_NEAR(animator->NormalizedTime(), 0.5f, 1e-5f);
    animator->speed = -1.0f;
    animator->Step(0.25f);
    EXPECT_NEAR(animator->NormalizedTime(), 0.5f, 1e-5f) << "negative speed holds";
    animator->speed = 1.0f;
    // The rotor's y runs from 0 to 2 over the clip, so starting halfway puts it at 1 before any
    // step.
    animator->Play("Fly", 0.5f);
    EXPECT_EQ(animator->CurrentStateName(), "Fly");
    EXPECT_NEAR(rotor->transform().localPosition().y, 1.0f, 1e-4f) << "keys applied at once";
    // Half a second is a quarter of the two-second clip: 0.5 becomes 0.75, and y becomes 1.5.
    animator->Step(0.5f);
    EXPECT_NEAR(rotor->transform().localPosition().y, 1.5f, 1e-4f);
    // An unknown state name leaves the current state as it is.
    animator->Play("NoSuchState");
    EXPECT_EQ(animator->CurrentStateName(), "Fly");
}

TEST_F(Animator, StateEnterBehavioursRunOnEntry) {
    int entries = 0;
    animator->AddStateEnter("Fly", this, [&](platform::Animator& a, int) {
        // Play enters the state again and so calls this handler from within itself. The count lets
        // only the first entry do so; without it the calls would never end.
        ++entries;
        // A desynchronising behaviour restarts its state part-way through.
        if (entries == 1) a.Play("Fly", 0.3f);
    });
    animator->SetTrigger("Start");
    // A step of zero still takes the transition but adds no time, so the clip stays exactly where
    // the nested Play put it. The two entries are the transition and that Play.
    animator->Step(0.0f);
    EXPECT_EQ(entries, 2);
    EXPECT_NEAR(animator->NormalizedTime(), 0.3f, 1e-5f);
    animator->RemoveStateEnters(this);
    animator->Play("Fly");
    EXPECT_EQ(entries, 2);
}

TEST_F(Animator, ContentFaultsNameTheirField) {
    struct Case {
        const char* json;
        const char* fragment;
    };
    // One fault to each document: no states, a zero length, a target state that does not exist, a
    // trigger that is not declared, an event time of 2 outside the clip, and an alpha key with one
    // number too many.
    const Case cases[] = {
        {R"({"states": []})", "at least one state"},
        {R"({"states": [{"name": "A", "length": 0}]})", "states[0].length"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "exitTime": 1}]})",
         "no state"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A", "trigger": "T"}]})",
         "triggers"},
        {R"({"states": [{"name": "A", "events": [{"time": 2, "name": "E"}]}]})", "[0, 1]"},
        {R"({"states": [{"name": "A", "keys": [{"property": "alpha", "keys": [[0, 1, 2]]}]}]})",
         "a key is"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            Read(c.json);
            // Reached only when the reader threw nothing, which means the faulty document was
            // taken as valid.
            ADD_FAILURE() << "accepted";
        } catch (const platform::ContentError& e) {
            // The message must name the source as well as the fault, so both parts are searched
            // for.
            EXPECT_NE(std::string(e.what()).find("a.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
    }
}

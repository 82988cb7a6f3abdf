// Routine waits, child routines and stopping, against the frame contract.
#include "platform/routine.h"

#include "platform/EngineTestKit.h"
#include "platform/scene.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace platform;
using namespace enginetest;

namespace {

// Starts small coroutines on a component, steps the engine frame by frame and checks when each one
// resumed, ended or was destroyed. The helper routines report through pointers: a frame number, a
// counter, a journal entry, or a flag set by a guard that lives in the coroutine frame. A routine
// runs synchronously up to its first wait inside StartRoutine and continues from RunFrame after
// that. The objects behind the pointers therefore have to outlive the last resume that writes to
// them.
Routine WaitThenMark(float seconds, std::int64_t* resumedAt) {
    co_await WaitSeconds(seconds);
    *resumedAt = Time::frameCount();
}

// Never ends by itself. The count goes up after the wait, so starting the routine adds nothing and
// n frames make it exactly n.
Routine CountFrames(int* frames) {
    while (true) {
        co_await NextFrame();
        ++*frames;
    }
}

// The ".begin" entry is written during StartRoutine, before any frame runs.
Routine Note(Journal* j, std::string what) {
    j->push_back(what + ".begin");
    co_await NextFrame();
    j->push_back(what + ".NextFrame");
}

Routine NoteEndOfFrame(Journal* j) {
    co_await EndOfFrame();
    j->push_back("routine.EndOfFrame");
}

Routine NoteFixedStep(Journal* j) {
    co_await WaitFixedStep();
    j->push_back("routine.WaitFixedStep");
}

// Takes a pointer so that the condition reads the flag's current value at each test, not its value
// at the start.
Routine WaitFlag(const bool* flag, std::int64_t* resumedAt) {
    co_await WaitUntil([flag] { return *flag; });
    *resumedAt = Time::frameCount();
}

Routine ChildWaits(int frames, Journal* j) {
    for (int i = 0; i < frames; ++i) co_await NextFrame();
    j->push_back("child.end@" + std::to_string(Time::frameCount()));
}

// The wait comes first, so the exception leaves the child in a later frame and has to reach the
// parent through its pending co_await.
Routine ChildThrows() {
    co_await NextFrame();
    throw std::runtime_error("child failed");
}

Routine ChildReturnsAtOnce(Journal* j) {
    j->push_back("child.sync");
    co_return;
}

// Goes through three kinds of child: one that takes several frames, one that never suspends and
// one that throws. The frame numbers in the journal show whether the parent lost a frame at each
// return.
Routine Parent(Journal* j) {
    co_await ChildWaits(3, j);
    j->push_back("parent.resumed@" + std::to_string(Time::frameCount()));
    co_await ChildReturnsAtOnce(j);
    j->push_back("parent.after-sync-child@" + std::to_string(Time::frameCount()));
    try {
        co_await ChildThrows();
    } catch (const std::runtime_error& e) {
        j->push_back(std::string("parent.caught:") + e.what());
    }
}

// The guard is a local of an endless loop, so its flag can be set only by destroying the coroutine
// frame from outside.
Routine HoldsGuard(bool* destroyed, int* frames) {
    DestroyFlag guard(destroyed);
    while (true) {
        co_await NextFrame();
        ++*frames;
    }
}

// The handle comes by pointer because it does not exist yet when the arguments are built. The
// first wait lets StartRoutine return and the caller store it before it is read here.
Routine StopsItself(Component* owner, RoutineHandle* self, bool* destroyed, bool* ranAfter) {
    DestroyFlag guard(destroyed);
    co_await NextFrame();
    // A coroutine may be destroyed only while suspended, and this one is running. Its frame has to
    // last until the next wait, which must never resume.
    owner->StopRoutine(*self);
    co_await NextFrame();
    *ranAfter = true;
}

Routine DestroysOwner(GameObject* owner, bool* destroyed, bool* ranAfter) {
    DestroyFlag guard(destroyed);
    co_await NextFrame();
    Destroy(owner);
    co_await NextFrame();
    *ranAfter = true;
}

Routine DeactivatesOwner(GameObject* owner, bool* destroyed, bool* ranAfter) {
    DestroyFlag guard(destroyed);
    co_await NextFrame();
    owner->SetActive(false);
    co_await NextFrame();
    *ranAfter = true;
}

// The parent is suspended inside the child, so stopping the chain has to destroy two frames, each
// with its own guard.
Routine NestedGuarded(bool* childDestroyed, bool* parentDestroyed, int* frames) {
    DestroyFlag guard(parentDestroyed);
    co_await HoldsGuard(childDestroyed, frames);
}

Routine Throws() {
    co_await NextFrame();
    throw std::runtime_error("routine broke");
}

} // namespace

TEST(Routine, WaitSecondsResumesAfterGameTime) {
    struct Case {
        float scale;
        std::int64_t frames;
    };
    // At 60 frames per second a frame adds scale/60 s of game time, so one second takes 60 frames
    // at scale 1, 30 at scale 2 and 120 at scale 0.5.
    for (Case c : {Case{1.0f, 60}, Case{2.0f, 30}, Case{0.5f, 120}}) {
        auto engine = MakeEngine(60);
        Time::SetTimeScale(c.scale);
        auto* host = GameObject::Create("host")->AddComponent<Host>();
        std::int64_t resumedAt = -1;
        const std::int64_t startFrame = Time::frameCount();
        host->StartRoutine(WaitThenMark(1.0f, &resumedAt));
        // Stops one frame short, so that resuming early fails as well as resuming late.
        engine->RunFrames(c.frames - 1);
        EXPECT_EQ(resumedAt, -1) << "scale " << c.scale;
        engine->RunFrame();
        EXPECT_EQ(resumedAt - startFrame, c.frames) << "scale " << c.scale;
    }
}

TEST(Routine, ScaleZeroHoldsWaitSecondsButNotNextFrame) {
    auto engine = MakeEngine(60);
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    std::int64_t resumedAt = -1;
    int frames = 0;
    host->StartRoutine(WaitThenMark(1.0f, &resumedAt));
    host->StartRoutine(CountFrames(&frames));
    Time::SetTimeScale(0.0f);
    engine->RunFrames(1000);
    EXPECT_EQ(resumedAt, -1);
    EXPECT_EQ(frames, 1000);
    Time::SetTimeScale(1.0f);
    const std::int64_t back = Time::frameCount();
    engine->RunFrames(60);
    // The wait still needs its full 60 frames, as the 1000 frames at scale zero added no game
    // time.
    EXPECT_EQ(resumedAt, back + 60);
}

TEST(Routine, WaitSecondsZeroYieldsOnce) {
    for (float t : {0.0f, -1.0f}) {
        auto engine = MakeEngine(60);
        auto* host = GameObject::Create("host")->AddComponent<Host>();
        // Moves the counter to frame 1, so a routine started now and resumed in the next frame
        // reports 2.
        engine->RunFrame();
        std::int64_t resumedAt = -1;
        host->StartRoutine(WaitThenMark(t, &resumedAt));
        EXPECT_EQ(resumedAt, -1) << "runs synchronously only up to its first wait";
        engine->RunFrame();
        EXPECT_EQ(resumedAt, 2);
    }
}

TEST(Routine, WaitUntilTestsInLaterFrames) {
    auto engine = MakeEngine();
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    bool flag = true;
    std::int64_t resumedAt = -1;
    host->StartRoutine(WaitFlag(&flag, &resumedAt));
    EXPECT_EQ(resumedAt, -1) << "a true condition still waits for the next frame";
    engine->RunFrame();
    EXPECT_EQ(resumedAt, 1);

    flag = false;
    resumedAt = -1;
    host->StartRoutine(WaitFlag(&flag, &resumedAt));
    engine->RunFrames(10);
    EXPECT_EQ(resumedAt, -1);
    flag = true;
    engine->RunFrame();
    // One frame for the first wait, ten with the flag false and one after it turns true: 1 + 10 +
    // 1 = 12.
    EXPECT_EQ(resumedAt, 12);
}

TEST(Routine, WaitsResumeAtTheirPointOfTheFrame) {
    // Declared before the engine so that it outlives the recorder, which still writes to it during
    // engine teardown.
    Journal j;
    auto engine = MakeEngine(60);
    auto* rec = GameObject::Create("a")->AddComponent<Recorder>(&j, "a");
    engine->RunFrame(); // Start; 1/60 s is below the fixed step
    rec->StartRoutine(Note(&j, "next"));
    rec->StartRoutine(NoteEndOfFrame(&j));
    rec->StartRoutine(NoteFixedStep(&j));
    // Drops the startup entries and "next.begin", leaving just what the coming frame writes.
    j.clear();
    engine->RunFrame(); // accumulated 2/60 s: one fixed step
    EXPECT_EQ(j, (Journal{"a.FixedUpdate", "routine.WaitFixedStep", "a.Update", "next.NextFrame",
                          "a.LateUpdate", "routine.EndOfFrame"}));
    j.clear();
    // The earlier end-of-frame routine has finished. A count of one below shows that the new one
    // ran and the old one did not run again.
    rec->StartRoutine(NoteEndOfFrame(&j));
    engine->RunFrame();
    EXPECT_EQ(j.back(), "routine.EndOfFrame");
    EXPECT_EQ(CountOf(j, "routine.EndOfFrame"), 1u);
}

TEST(Routine, EndOfFrameAwaitedDuringUpdateResumesThatFrameAfterLateUpdate) {
    struct Starter : Recorder {
        using Recorder::Recorder;
        void Update() override {
            Recorder::Update();
            // Limited to one frame, so a single routine starts, and it starts in the middle of
            // that frame's Update.
            if (Time::frameCount() == 2) StartRoutine(NoteEndOfFrame(journal));
        }
        Journal* journal = nullptr;
    };
    Journal j;
    auto engine = MakeEngine();
    auto* s = GameObject::Create("s")->AddComponent<Starter>(&j, "s");
    s->journal = &j;
    engine->RunFrame();
    j.clear();
    engine->RunFrame();
    EXPECT_EQ(j, (Journal{"s.FixedUpdate", "s.Update", "s.LateUpdate", "routine.EndOfFrame"}));
}

TEST(Routine, FixedStepsFollowAccumulatedGameTime) {
    Journal j;
    auto engine = MakeEngine(60);
    GameObject::Create("a")->AddComponent<Recorder>(&j, "a");
    engine->RunFrames(60);
    // 1 s of game time at 0.02 s per step.
    EXPECT_NEAR(static_cast<double>(CountOf(j, "a.FixedUpdate")), 50.0, 1.0);
    j.clear();
    Time::SetTimeScale(100.0f);
    // Without the cap this frame would add 100/60 s, about 83 steps. 1/3 s holds 16 whole steps of
    // 0.02 s, and time left over from earlier frames can add one more.
    engine->RunFrame();
    // Catch-up is capped at maximumDeltaTime (1/3 s).
    EXPECT_LE(CountOf(j, "a.FixedUpdate"), 17u);
}

TEST(Routine, ParentResumesInTheFrameItsChildEnds) {
    auto engine = MakeEngine();
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    Journal j;
    host->StartRoutine(Parent(&j));
    engine->RunFrames(5);
    // The first child waits through frames 1, 2 and 3. The parent goes on in frame 3, and the
    // child that returns at once costs no frame. The throwing child waits until frame 4, where the
    // parent catches its error.
    EXPECT_EQ(j, (Journal{"child.end@3", "parent.resumed@3", "child.sync",
                          "parent.after-sync-child@3", "parent.caught:child failed"}));
    // An exception that a parent catches does not count as a routine failure.
    EXPECT_EQ(Engine::ExceptionCount(), 0);
}

TEST(Routine, StopDestroysTheFrameWithItsLocals) {
    auto engine = MakeEngine();
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    bool destroyed = false;
    int frames = 0;
    RoutineHandle h = host->StartRoutine(HoldsGuard(&destroyed, &frames));
    engine->RunFrames(3);
    EXPECT_TRUE(host->IsRoutineRunning(h));
    host->StopRoutine(h);
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(host->IsRoutineRunning(h));
    engine->RunFrames(3);
    EXPECT_EQ(frames, 3);
    host->StopRoutine(h); // harmless after the end

    bool childDestroyed = false, parentDestroyed = false;
    host->StartRoutine(NestedGuarded(&childDestroyed, &parentDestroyed, &frames));
    engine->RunFrame();
    host->StopAllRoutines();
    EXPECT_TRUE(childDestroyed);
    EXPECT_TRUE(parentDestroyed);
}

TEST(Routine, SelfStopAndOwnerTeardownFromInsideAreSafe) {
    auto engine = MakeEngine();
    {
        auto* host = GameObject::Create("self")->AddComponent<Host>();
        bool destroyed = false, ranAfter = false;
        RoutineHandle h;
        h = host->StartRoutine(StopsItself(host, &h, &destroyed, &ranAfter));
        engine->RunFrames(3);
        EXPECT_TRUE(destroyed);
        EXPECT_FALSE(ranAfter);
    }
    {
        GameObject* owner = GameObject::Create("doomed");
        auto* host = owner->AddComponent<Host>();
        // The raw pointer dangles once the owner is destroyed, so the later check goes through a
        // Ref.
        Ref<Host> ref(host);
        bool destroyed = false, ranAfter = false;
        host->StartRoutine(DestroysOwner(owner, &destroyed, &ranAfter));
        engine->RunFrames(3);
        EXPECT_TRUE(destroyed);
        EXPECT_FALSE(ranAfter);
        EXPECT_FALSE(ref);
    }
    {
        GameObject* owner = GameObject::Create("deactivated");
        auto* host = owner->AddComponent<Host>();
        bool destroyed = false, ranAfter = false;
        host->StartRoutine(DeactivatesOwner(owner, &destroyed, &ranAfter));
        engine->RunFrames(3);
        EXPECT_TRUE(destroyed);
        EXPECT_FALSE(ranAfter);
        owner->SetActive(true);
        engine->RunFrames(2);
        EXPECT_FALSE(ranAfter) << "a stopped routine does not come back with its object";
    }
    EXPECT_EQ(Engine::ExceptionCount(), 0);
}

TEST(Routine, DisablingOnlyTheComponentKeepsRoutinesRunning) {
    auto engine = MakeEngine();
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    int frames = 0;
    host->StartRoutine(CountFrames(&frames));
    // The object itself stays active. Routines follow the object's active state, not the
    // component's enabled flag.
    host->SetEnabled(false);
    engine->RunFrames(4);
    EXPECT_EQ(frames, 4);
}

TEST(Routine, StartOnInactiveObjectIsRefused) {
    auto engine = MakeEngine();
    GameObject* o = GameObject::Create("off");
    auto* host = o->AddComponent<Host>();
    o->SetActive(false);
    LogCapture log;
    int frames = 0;
    RoutineHandle h = host->StartRoutine(CountFrames(&frames));
    EXPECT_FALSE(h.IsValid());
    EXPECT_TRUE(log.Contains("off"));
    o->SetActive(true);
    // Activating the object later must not start the refused routine.
    engine->RunFrames(2);
    EXPECT_EQ(frames, 0);
}

TEST(Routine, ExceptionIsLoggedWithNamesAndCounted) {
    auto engine = MakeEngine();
    auto* host = GameObject::Create("thrower")->AddComponent<Host>();
    int frames = 0;
    host->StartRoutine(Throws());
    // Started after the throwing routine on the same component, to show that one failure stops
    // neither its neighbour nor the frame.
    host->StartRoutine(CountFrames(&frames));
    LogCapture log;
    engine->RunFrames(3);
    EXPECT_EQ(Engine::ExceptionCount(), 1);
    EXPECT_TRUE(log.Contains("Host"));
    EXPECT_TRUE(log.Contains("'thrower'"));
    EXPECT_TRUE(log.Contains("routine broke"));
    EXPECT_EQ(frames, 3) << "the frame goes on";
    EXPECT_EQ(host->RunningRoutineCount(), 1u);
}

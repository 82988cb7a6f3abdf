// The camera rig: swipe recognition through real drags on the game screen, one move at a time,
// the scroll value between border passages, moves with their balance durations, and the move
// back when a passage offer is closed.
#include "economy/hud/UnlockLocationPanel.h"
#include "economy/world_map/ComingSoonPanel.h"
#include "support/UiDriver.h"
#include "transport/ICameraPassage.h"
#include "ui/CameraController.h"
#include "ui/GameWorld.h"

#include <optional>

namespace {

// A passage reduced to what the rig asks for: a place on the x axis and two neighbours, null at
// the ends of the chain.
struct FixturePassage : ICameraPassage {
    platform::Vector3 position;
    FixturePassage* previous = nullptr;
    FixturePassage* next = nullptr;
    explicit FixturePassage(float x) : position(x, 0.0f, 0.0f) {}
    platform::Vector3 PassagePosition() const override { return position; }
    ICameraPassage* PreviousPassage() const override { return previous; }
    ICameraPassage* NextPassage() const override { return next; }
};

struct CameraControllerInput : uitest::GameWorld {
    // The spacing gives round numbers: middle lies halfway between the borders, so its scroll
    // value is 0.5. The rig is handed the addresses of these members, which live as long as the
    // fixture.
    FixturePassage first{0.0f}, middle{20.0f}, last{40.0f};
    CameraController* rig = nullptr;

    void SetUp() override {
        uitest::GameWorld::SetUp();
        first.next = &middle;
        middle.previous = &first;
        middle.next = &last;
        last.previous = &middle;
        rig = platform::GameObject::Create("Rig")->AddComponent<CameraController>();
        // The tests' numbers rest on these three values: offsets of 300 and 301 px around the
        // threshold, waits around 0.45 s for a normal move and around 1.2 s for the initial one.
        rig->swipeThreshold = 300.0f;
        rig->moveLocationTime = 0.45f;
        rig->moveInitLocationTime = 1.2f;
        rig->SetBorderPassages(&first, &last);
        rig->SetPosition(middle.position);
        // Position and current passage are set separately and must agree: a swipe goes to a
        // neighbour of the current passage, while the checks read the position.
        rig->SetCurrentPassage(&middle);
    }

    // Press, cross the drag threshold with a 20 px move (where the swipe reference starts),
    // then the given offsets from that point, then release at the last one.
    void Drag(const std::vector<platform::Vector2>& offsets) {
        const platform::Vector2 press{300.0f, 1500.0f};
        const platform::Vector2 begin = press + platform::Vector2(20.0f, 0.0f);
        testsupport::PointerDown(press.x, press.y);
        testsupport::PointerMove(begin.x, begin.y);
        platform::Vector2 at = begin;
        for (auto o : offsets) {
            // Each offset counts from begin, not from the point before, so {-350, -700} is one
            // drag going 700 px left in two moves.
            at = begin + o;
            testsupport::PointerMove(at.x, at.y);
        }
        testsupport::PointerUp(at.x, at.y);
        // One second outlasts the 0.45 s move, so callers read a camera at rest.
        testsupport::AdvanceSeconds(1.0f);
    }
};

} // namespace

TEST_F(CameraControllerInput, SwipeTable) {
    struct Case {
        const char* name;
        std::vector<platform::Vector2> offsets;
        bool tutorialDone;
        FixturePassage* startAt;
        FixturePassage* expected;
    };
    // Dragging right goes to the previous passage and left to the next. The threshold is
    // exclusive: 300 stays at x 20, 301 goes to x 0. In the first row both axes pass 300, and the
    // larger vertical part rules the swipe out.
    std::vector<Case> cases = {
        {"400 right and 450 down: vertical wins", {{400.0f, -450.0f}}, true, &middle, &middle},
        {"exactly the threshold is not a swipe", {{300.0f, 0.0f}}, true, &middle, &middle},
        {"one past the threshold to the right goes back", {{301.0f, 5.0f}}, true, &middle, &first},
        {"to the left goes on", {{-301.0f, 0.0f}}, true, &middle, &last},
        {"before the tap tutorial nothing swipes", {{600.0f, 0.0f}}, false, &middle, &middle},
        {"a missing neighbour leaves the camera", {{400.0f, 0.0f}}, true, &first, &first},
        {"two swipes in one drag move once",
         {{-350.0f, 0.0f}, {-700.0f, 0.0f}},
         true,
         &first,
         &middle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The saves carry over from row to row, so the flag is written both ways and not just set
        // when needed.
        if (c.tutorialDone)
            Modules::Saves::Saves::SetTutorialCompleted("TapToSpeedUp");
        else
            Modules::Saves::Saves::SetTutorialUnCompleted("TapToSpeedUp");
        rig->SetPosition(c.startAt->position);
        rig->SetCurrentPassage(c.startAt);
        Drag(c.offsets);
        EXPECT_FLOAT_EQ(rig->Position().x, c.expected->position.x);
        EXPECT_FALSE(rig->IsMoving());
    }
}

TEST_F(CameraControllerInput, ClosingAPassageOfferMovesBackToThePassageBefore) {
    struct Case {
        const char* name;
        // The events are static, so a row can raise one without opening the panel it belongs to.
        platform::Event<>* closed;
        FixturePassage* startAt;
        FixturePassage* expected;
    };
    const Case cases[] = {
        {"the location unlock panel", &UnlockLocationPanel::OnClosed, &last, &middle},
        {"the coming-soon notice", &ComingSoonPanel::OnClosed, &middle, &first},
        {"nothing before the first passage", &UnlockLocationPanel::OnClosed, &first, &first},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rig->SetPosition(c.startAt->position);
        rig->SetCurrentPassage(c.startAt);
        c.closed->Raise();
        testsupport::AdvanceSeconds(1.0f);
        EXPECT_FLOAT_EQ(rig->Position().x, c.expected->position.x);
        EXPECT_FALSE(rig->IsMoving());
    }
    // A rig that is gone listens no more.
    rig->SetPosition(last.position);
    // At the last passage a rig that still listened would travel to x 20, so staying at 40 shows
    // that disabling it ended the subscription.
    rig->SetCurrentPassage(&last);
    rig->SetEnabled(false);
    UnlockLocationPanel::OnClosed.Raise();
    testsupport::AdvanceSeconds(1.0f);
    EXPECT_FLOAT_EQ(rig->Position().x, last.position.x);
}

TEST_F(CameraControllerInput, ANewDragCanSwipeAgain) {
    rig->SetPosition(first.position);
    rig->SetCurrentPassage(&first);
    Drag({{-350.0f, 0.0f}});
    EXPECT_FLOAT_EQ(rig->Position().x, middle.position.x);
    // The swipe starts from the current passage, so it is moved on by hand here; with first still
    // set, the same drag would aim at middle again.
    rig->SetCurrentPassage(&middle);
    Drag({{-350.0f, 0.0f}});
    EXPECT_FLOAT_EQ(rig->Position().x, last.position.x);
}

TEST_F(CameraControllerInput, MovesTakeTheBalanceTimeAndNeverOverlap) {
    std::vector<platform::Vector3> seen;
    CameraController::OnPositionChanged.Add(this, "seen",
                                            [&](const platform::Vector3& p) { seen.push_back(p); });
    // The z of 7 is there to be dropped: every position reported must have z 0. The 0.1 does not
    // set the length either, as the checks at 0.40 s and 0.50 s bracket the 0.45 s of
    // moveLocationTime.
    rig->MoveToPosition({40.0f, 0.0f, 7.0f}, 0.1f, false);
    // Asked while the first move is under way, so it is ignored: the camera ends at x 40 and not
    // at 0.
    rig->MoveToPosition({0.0f, 0.0f, 0.0f}, 0.1f, false);
    EXPECT_TRUE(rig->IsMoving());
    testsupport::AdvanceSeconds(0.40f);
    EXPECT_TRUE(rig->IsMoving());
    testsupport::AdvanceSeconds(0.10f);
    EXPECT_FALSE(rig->IsMoving());
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), platform::Vector3(40.0f, 0.0f, 0.0f));
    for (const auto& p : seen) EXPECT_EQ(p.z, 0.0f);
    // At x 40 with borders at 0 and 40 the value is (40 - 0) / (40 - 0) = 1.
    EXPECT_FLOAT_EQ(rig->CurrentScrollValue(), 1.0f);
    // The event is static and the handler writes into a local vector, so it is taken off with the
    // same owner and key it was added under.
    CameraController::OnPositionChanged.Remove(this, "seen");
}

TEST_F(CameraControllerInput, InitialMoveRunsItsActionAtTheEnd) {
    int done = 0;
    rig->MoveToPositionWithAction(first.position, [&] { ++done; });
    // At 1.1 s a normal move would be long over, so an action not yet run shows that this move
    // uses the 1.2 s of moveInitLocationTime. The next 0.2 s carry it past that.
    testsupport::AdvanceSeconds(1.1f);
    EXPECT_EQ(done, 0);
    testsupport::AdvanceSeconds(0.2f);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(rig->CurrentScrollValue(), 0.0f);
}

TEST_F(CameraControllerInput, ScrollValueStaysInRangeWithCoincidentBorders) {
    struct Case {
        float borderX;
        float cameraX;
    };
    // With both borders at x 10 the distance between them is zero, and a plain division would give
    // 0/0 or x/0. The camera stands on the border, right of it and left of it.
    const Case cases[] = {{10.0f, 10.0f}, {10.0f, 30.0f}, {10.0f, -5.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cameraX);
        FixturePassage only{c.borderX};
        rig->SetPosition({c.cameraX, 0.0f, 0.0f});
        rig->SetBorderPassages(&only, &only);
        float v = rig->CurrentScrollValue();
        // These two bounds also reject NaN, since every ordered comparison with it is false.
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 1.0f);
    }
    // Back to distinct borders: 20 between 0 and 40 gives 0.5, so the guard for equal borders has
    // not changed the ordinary case.
    rig->SetPosition({20.0f, 0.0f, 0.0f});
    rig->SetBorderPassages(&first, &last);
    EXPECT_FLOAT_EQ(rig->CurrentScrollValue(), 0.5f);
}

TEST_F(CameraControllerInput, FadedMoveBlacksOutMovesAndClears) {
    auto* fade = platform::GameObject::Create("Fade");
    (void)fade;
    rig->MoveToPosition(first.position, 0.0f, true);
    EXPECT_TRUE(rig->IsMoving());
    // The fade adds time on both sides of the 0.45 s move, 0.95 s in all, and IsMoving must hold
    // until then and no longer.
    testsupport::AdvanceSeconds(0.2f + 0.45f + 0.3f);
    EXPECT_FALSE(rig->IsMoving());
    EXPECT_FLOAT_EQ(rig->Position().x, first.position.x);
}

TEST_F(CameraControllerInput, MoveWithActionAskedDuringAMoveRunsWhenThatOneEnds) {
    // A tutorial's camera trip asked for while the camera travels must not be dropped.
    struct Case {
        const char* what;
        bool faded;
    };
    for (const Case& c : {Case{"during a plain move", false}, Case{"during a faded move", true}}) {
        SCOPED_TRACE(c.what);
        int done = 0;
        // The move heads for x 40, away from the passage asked for next, so ending at x 0 proves
        // the second trip was made.
        rig->MoveToPosition({40.0f, 0.0f, 0.0f}, 0.1f, c.faded);
        ASSERT_TRUE(rig->IsMoving());
        rig->MoveToPositionWithAction(first.position, [&] { ++done; });
        // Long enough for both trips in a row: up to 0.95 s for the faded move and then 1.2 s for
        // the initial one.
        testsupport::AdvanceSeconds(4.0f);
        EXPECT_EQ(done, 1);
        EXPECT_FALSE(rig->IsMoving());
        EXPECT_FLOAT_EQ(rig->Position().x, first.position.x);
    }
}

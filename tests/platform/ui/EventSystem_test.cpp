// The event system: press targets, bubbling, groups that stop raycasts, the drag threshold, the
// release order and cancelling on focus loss.
#include "platform/headless/backend_headless.h"
#include "platform/ui/UiWorld.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/input_settings.h"
#include "support/UiDriver.h"

using EventSystemInput = toolkittest::UiWorld;
using Journal = toolkittest::Journal;
using toolkittest::PointerRecorder;

// Once a drag has begun, the release gives up and then end but no click, even though the pointer
// is still over the pad it pressed.
TEST_F(EventSystemInput, ReleaseOrderIsUpThenClickThenEndDrag) {
    auto* node = AddNode(canvas, "Pad", {0, 0}, {600, 600});
    node->AddComponent<PointerRecorder>(&journal, "pad");
    struct Case {
        const char* name;
        std::vector<platform::Vector2> moves;
        Journal expected;
    };
    // The press is at x 540 and the threshold is 10 pixels. A move to 549 goes 9, so it stays a
    // click and leaves no trace in the journal. A move to 560 goes 20, and that one move reports
    // both begin and the first drag; the move to 580 adds the second drag.
    const Case cases[] = {
        {"tap", {}, {"pad down", "pad up", "pad click"}},
        {"move under the threshold still clicks",
         {{549.0f, 960.0f}},
         {"pad down", "pad up", "pad click"}},
        {"drag",
         {{560.0f, 960.0f}, {580.0f, 960.0f}},
         {"pad down", "pad begin", "pad drag", "pad drag", "pad up", "pad end"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        testsupport::PointerDown(540.0f, 960.0f);
        platform::Vector2 at{540.0f, 960.0f};
        for (auto m : c.moves) {
            testsupport::PointerMove(m.x, m.y);
            // The release has to come where the pointer last was; with no moves it stays at the
            // press point.
            at = m;
        }
        testsupport::PointerUp(at.x, at.y);
        EXPECT_EQ(journal, c.expected);
    }
}

TEST_F(EventSystemInput, DragThresholdIsTenDevicePixelsFromContent) {
    EXPECT_FLOAT_EQ(platform::ui::InputSettings::Current().dragThreshold, 10.0f);
    EXPECT_FLOAT_EQ(platform::ui::EventSystem::current()->dragThreshold, 10.0f);
}

// A covers x 140 to 340 and B 740 to 940, so the press lands in the middle of A and the release in
// the middle of B. The up goes to the pressed object, not to the one under the pointer, and b
// hears nothing.
TEST_F(EventSystemInput, ReleaseAwayFromThePressedObjectDoesNotClick) {
    AddNode(canvas, "A", {-300, 0}, {200, 200})->AddComponent<PointerRecorder>(&journal, "a");
    AddNode(canvas, "B", {300, 0}, {200, 200})->AddComponent<PointerRecorder>(&journal, "b");
    testsupport::PointerDown(240.0f, 960.0f);
    testsupport::PointerUp(840.0f, 960.0f);
    // No drag handler would have made this a drag: a and b both have one, so it is a drag of a.
    EXPECT_EQ(journal, (Journal{"a down", "a up"}));
}

TEST_F(EventSystemInput, TopmostTargetTakesThePressAndEventsBubble) {
    auto* back = AddNode(canvas, "Back", {0, 0}, {800, 800});
    back->AddComponent<PointerRecorder>(&journal, "back");
    auto* front = AddNode(canvas, "Front", {0, 0}, {400, 400});
    front->AddComponent<PointerRecorder>(&journal, "front");
    // A label inside the front node with no handlers of its own: events go up to Front.
    AddNode(front, "Label", {0, 0}, {100, 100});
    testsupport::TapNode("Canvas/Front/Label");
    EXPECT_EQ(journal, (Journal{"front down", "front up", "front click"}));
    journal.clear();
    // 300 pixels right of the centre is outside Front, which reaches 200, and inside Back, which
    // reaches 400. Back is Front's sibling and not its parent, so the tap on the label did not
    // bubble to it.
    testsupport::PointerDown(540.0f + 300.0f, 960.0f);
    testsupport::PointerUp(540.0f + 300.0f, 960.0f);
    EXPECT_EQ(journal, (Journal{"back down", "back up", "back click"}));
}

TEST_F(EventSystemInput, EveryHandlerOnTheChosenObjectGetsTheEvent) {
    auto* node = AddNode(canvas, "Pad", {0, 0}, {600, 600});
    node->AddComponent<PointerRecorder>(&journal, "one");
    node->AddComponent<PointerRecorder>(&journal, "two");
    testsupport::TapNode("Canvas/Pad");
    // Each event reaches both recorders, in the order they were added, before the next event goes
    // out.
    EXPECT_EQ(journal,
              (Journal{"one down", "two down", "one up", "two up", "one click", "two click"}));
}

TEST_F(EventSystemInput, GroupsThatStopRaycastsHideTheirGraphics) {
    auto* back = AddNode(canvas, "Back", {0, 0}, {800, 800});
    back->AddComponent<PointerRecorder>(&journal, "back");
    auto* groupNode = AddNode(canvas, "Group", {0, 0}, {800, 800}, false);
    auto* group = groupNode->AddComponent<platform::ui::CanvasGroup>();
    AddNode(groupNode, "Front", {0, 0}, {400, 400})
        ->AddComponent<PointerRecorder>(&journal, "front");
    struct Case {
        bool blocks;
        bool interactable;
        const char* taker;
    };
    // Only blocksRaycasts decides whether a press passes through: with it off, Back takes the tap
    // aimed at Front. A group that is merely not interactable still lets Front take the press and
    // hides Back.
    const Case cases[] = {{true, true, "front"}, {false, true, "back"}, {true, false, "front"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.taker);
        group->blocksRaycasts = c.blocks;
        group->interactable = c.interactable;
        journal.clear();
        testsupport::TapNode("Canvas/Group/Front");
        ASSERT_FALSE(journal.empty());
        EXPECT_EQ(journal.front(), std::string(c.taker) + " down");
    }
}

TEST_F(EventSystemInput, InactiveNodesAndNonTargetsAreNotHit) {
    auto* back = AddNode(canvas, "Back", {0, 0}, {800, 800});
    back->AddComponent<PointerRecorder>(&journal, "back");
    auto* front = AddNode(canvas, "Front", {0, 0}, {400, 400});
    front->AddComponent<PointerRecorder>(&journal, "front");
    // Front keeps its recorder and its place, but a graphic that is no raycast target is passed
    // over, so the press falls to Back.
    front->GetComponent<platform::ui::Image>()->raycastTarget = false;
    testsupport::PointerDown(540.0f, 960.0f);
    testsupport::PointerUp(540.0f, 960.0f);
    EXPECT_EQ(journal.front(), "back down");
    journal.clear();
    back->SetActive(false);
    testsupport::PointerDown(540.0f, 960.0f);
    testsupport::PointerUp(540.0f, 960.0f);
    EXPECT_TRUE(journal.empty());
}

TEST_F(EventSystemInput, FocusLossCancelsPressedPointers) {
    AddNode(canvas, "Pad", {0, 0}, {600, 600})->AddComponent<PointerRecorder>(&journal, "pad");
    testsupport::PointerDown(540.0f, 960.0f, 3);
    // 60 pixels is past the threshold, so a drag is under way when the focus goes.
    testsupport::PointerMove(600.0f, 960.0f, 3);
    engine->headlessBackend()->InjectFocus(false);
    engine->RunFrame();
    // No PointerUp has been sent yet: up and end come from the focus loss alone, and a cancelled
    // press gives no click.
    EXPECT_EQ(journal, (Journal{"pad down", "pad begin", "pad drag", "pad up", "pad end"}));
    journal.clear();
    // The press has already been dropped, so the late release of the same pointer must not give a
    // second up or end.
    testsupport::PointerUp(600.0f, 960.0f, 3);
    EXPECT_TRUE(journal.empty());
}

TEST_F(EventSystemInput, PointersAreTrackedSeparately) {
    AddNode(canvas, "A", {-300, 0}, {200, 200})->AddComponent<PointerRecorder>(&journal, "a");
    AddNode(canvas, "B", {300, 0}, {200, 200})->AddComponent<PointerRecorder>(&journal, "b");
    // The two presses overlap: if pointers shared one press slot, the second down would replace
    // the first and a would lose its click.
    testsupport::PointerDown(240.0f, 960.0f, 1);
    testsupport::PointerDown(840.0f, 960.0f, 2);
    testsupport::PointerUp(240.0f, 960.0f, 1);
    testsupport::PointerUp(840.0f, 960.0f, 2);
    EXPECT_EQ(journal, (Journal{"a down", "b down", "a up", "a click", "b up", "b click"}));
}

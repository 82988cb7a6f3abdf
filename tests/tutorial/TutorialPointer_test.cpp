// A hand on a scene object: a camera-facing sprite in the scene that stays on its target's
// screen point as the target moves, bobbing at most 12 px, and is not drawn while its target
// is switched off or off screen, or while the one-hand rule gives another hand the turn.
#include "core/Saves.h"
#include "platform/camera.h"
#include "platform/sprite_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/node_path.h"
#include "support/IdleGameHarness.h"
#include "tutorial/TutorialID.h"
#include "tutorial/TutorialRenderOrderController.h"
#include "tutorial/views/RendererTutorialComponents.h"
#include "tutorial/views/TutorialFrameCheck.h"
#include "tutorial/views/TutorialPointer.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>

namespace {

using platform::Vector3;

// Puts a camera looking straight down over one bare target object, with the render-order
// controller made before any hand. The tests parse a "scene:" target, create a hand for it, show
// it and run frames, then read whether its sprite is enabled. The last test instead asks the frame
// check to count breaches, often without running a frame, because the moment between a change and
// the hand's reaction is what it looks at.
class TutorialPointer : public idletest::IdleTest {
protected:
    void SetUp() override {
        IdleTest::SetUp();
        StartGame(false);
        platform::GameObject::Create("TutorialController")
            ->AddComponent<Quavelo::TutorialRenderOrderController>();
        auto* eye = platform::GameObject::Create("Eye");
        eye->transform().SetPosition({0.0f, 10.0f, 0.0f});
        // A quarter turn about x points the camera down from y = 10, so moving a target in x and z
        // moves it across the screen.
        eye->transform().SetRotation(
            platform::Quaternion(glm::radians(Vector3(90.0f, 0.0f, 0.0f))));
        camera = eye->AddComponent<platform::Camera>();
        // This size keeps targets within about three units of the centre in view, while the one at
        // x = 40 falls outside.
        camera->orthographicSize = 5.0f;
        target = platform::GameObject::Create("House");
    }
    // Screen distance from the hand to its target now.
    float Gap(const Quavelo::TutorialPointer& hand) const {
        // Both points are projected and only x and y compared, so a difference in depth between
        // hand and target doesn't count. The result is in pixels, the unit of BOB_PIXELS.
        const Vector3 a = camera->WorldToScreenPoint(hand.transform().position());
        const Vector3 b = camera->WorldToScreenPoint(target->transform().position());
        return glm::length(platform::Vector2(a.x - b.x, a.y - b.y));
    }
    platform::Camera* camera = nullptr;
    platform::GameObject* target = nullptr;
};

} // namespace

TEST_F(TutorialPointer, SceneHandIsACameraFacingSpriteOnItsTarget) {
    auto parsed = Quavelo::TutorialPointer::ParseTarget("scene:House");
    ASSERT_TRUE(parsed);
    Quavelo::TutorialPointer* hand =
        Quavelo::TutorialPointer::CreateOnCanvas("BuyBoatHouse", *parsed);
    ASSERT_NE(hand, nullptr) << "a scene hand needs no canvas";
    auto* sprite = hand->gameObject().GetComponent<platform::SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->faceCamera);
    EXPECT_EQ(sprite->sprite, "hand");
    // This component gives a scene hand its place in the one-hand rule; a scene hand has no ui
    // Image for the image variant to use.
    EXPECT_NE(hand->gameObject().GetComponent<Quavelo::RendererTutorialMeshComponent>(), nullptr);
    EXPECT_EQ(hand->gameObject().GetComponent<platform::ui::Image>(), nullptr);

    hand->Show(true);
    struct Step {
        const char* what;
        Vector3 at;
        bool active;
        bool drawn;
    };
    // The switched-off step keeps the position of the step before, so only the active flag can
    // hide the hand there. The last step is the reverse: the target stays active and only its
    // position hides the hand.
    const Step steps[] = {
        {"on its target", {1.0f, 0.0f, 1.0f}, true, true},
        {"the target moved", {-2.0f, 0.0f, -3.0f}, true, true},
        {"the target switched off", {-2.0f, 0.0f, -3.0f}, false, false},
        {"back on", {0.5f, 0.0f, 0.5f}, true, true},
        {"off screen", {40.0f, 0.0f, 0.0f}, true, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        target->transform().SetPosition(s.at);
        target->SetActive(s.active);
        float widest = 0.0f;
        // The widest gap is taken over all 60 frames, the first after the move included, so a hand
        // that trails its target by even one frame shows up here.
        for (int i = 0; i < 60; ++i) {
            game->Frames(1);
            if (s.drawn) widest = std::max(widest, Gap(*hand));
        }
        EXPECT_EQ(sprite->enabled(), s.drawn);
        EXPECT_EQ(hand->HintTarget().has_value(), s.drawn);
        // It follows within the bob (12 px) through a whole bob period.
        if (s.drawn) {
            // Half a pixel of slack on the bob: with 12 px the limit is 12.5.
            EXPECT_LE(widest, Quavelo::TutorialPointer::BOB_PIXELS + 0.5f);
        }
    }
}

TEST_F(TutorialPointer, SceneHandGivesWayToAHandShownAfterIt) {
    target->transform().SetPosition({0.0f, 0.0f, 0.0f});
    Quavelo::TutorialPointer* house = Quavelo::TutorialPointer::CreateOnCanvas(
        "BuyBoatHouse", *Quavelo::TutorialPointer::ParseTarget("scene:House"));
    // A second target, also active and in view, so only the turn between the hands can switch
    // either sprite off.
    auto* other = platform::GameObject::Create("Other");
    other->transform().SetPosition({1.0f, 0.0f, 1.0f});
    Quavelo::TutorialPointer* later = Quavelo::TutorialPointer::CreateOnCanvas(
        "ImproveBoat", *Quavelo::TutorialPointer::ParseTarget("scene:Other"));
    auto* houseSprite = house->gameObject().GetComponent<platform::SpriteRenderer>();
    auto* laterSprite = later->gameObject().GetComponent<platform::SpriteRenderer>();
    house->Show(true);
    game->Frames(2);
    EXPECT_TRUE(houseSprite->enabled());
    later->Show(true);
    game->Frames(2);
    EXPECT_FALSE(houseSprite->enabled());
    EXPECT_TRUE(laterSprite->enabled());
    // Only the later hand is touched; the first must return without a second Show.
    later->Show(false);
    game->Frames(2);
    EXPECT_TRUE(houseSprite->enabled()) << "its turn comes back";
}

// The test runs' per-frame watch finds each thing a player must never see, and nothing else.
TEST_F(TutorialPointer, FrameCheckFindsEachBreach) {
    // CheckNow returns the number of breaches in the picture as it stands, so each expectation
    // below is a count: 0, or 1 for the single fault just set up.
    auto* check =
        platform::GameObject::Create("Watch")->AddComponent<Quavelo::TutorialFrameCheck>();
    Quavelo::TutorialPointer* hand = Quavelo::TutorialPointer::CreateOnCanvas(
        "BuyBoatHouse", *Quavelo::TutorialPointer::ParseTarget("scene:House"));
    ASSERT_NE(hand, nullptr);
    target->transform().SetPosition({1.0f, 0.0f, 1.0f});
    hand->Show(true);
    game->Frames(2);
    ASSERT_TRUE(hand->IsDrawn());
    EXPECT_EQ(check->CheckNow(), 0) << "a hand on a shown target of a running tutorial";

    // The target goes before the hand has had its frame to notice.
    target->SetActive(false);
    // No frame has run since the target was switched off, so the sprite is still drawn. One frame
    // later the hand has hidden itself and the count is back to 0.
    EXPECT_EQ(check->CheckNow(), 1);
    game->Frames(1);
    EXPECT_FALSE(hand->IsDrawn());
    EXPECT_EQ(check->CheckNow(), 0);
    // Brings the hand back first, so the next breach can come only from the completion.
    target->SetActive(true);
    game->Frames(1);
    ASSERT_TRUE(hand->IsDrawn());

    // Written straight to the saves while the hand is still up; hiding the hand clears the breach
    // without a frame.
    Modules::Saves::Saves::SetTutorialCompleted(TutorialID::BuyBoatHouse);
    EXPECT_EQ(check->CheckNow(), 1) << "a hand of a completed tutorial";
    hand->Show(false);
    EXPECT_EQ(check->CheckNow(), 0);

    platform::GameObject* canvas = platform::ui::FindNodeByPath("Canvas");
    if (canvas == nullptr) canvas = platform::GameObject::Create("Canvas");
    // A bare object with the popup's name under the canvas is enough to count as a copy.
    platform::GameObject::Create("TapToSpeedUp", canvas->transform());
    EXPECT_EQ(check->CheckNow(), 0) << "one copy of a popup";
    auto* second = platform::GameObject::Create("TapToSpeedUp", canvas->transform());
    EXPECT_EQ(check->CheckNow(), 1) << "two copies of a popup";
    // No frame runs between Destroy and the check, so the count must drop at once.
    platform::GameObject::Destroy(second);
    EXPECT_EQ(check->CheckNow(), 0) << "a copy on its way out does not count";
}

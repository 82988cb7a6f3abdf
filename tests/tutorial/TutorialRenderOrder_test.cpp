// One hand at a time: the hand of the tutorial shown last is drawn, the one before comes back
// when it goes, and the recurring level-up hand gives way to any other whatever the order.
#include "platform/ui/image.h"
#include "support/IdleGameHarness.h"
#include "tutorial/TutorialRenderOrderController.h"
#include "tutorial/views/RendererTutorialComponents.h"
#include "tutorial/views/TutorialPointer.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using TutorialRenderOrder = idletest::IdleTest;

// Checks who has the turn among several hands, using plain objects with an image in place of whole
// tutorials. The first test switches them on and off step by step and compares the names of those
// allowed to draw, with the controller created before any hand. The second checks that a real
// pointer brings the same component along and sets its yielding by tutorial name.
struct Hands {
    std::map<std::string, platform::GameObject*> objects;
    std::map<std::string, Quavelo::RendererTutorialImageComponent*> renderers;

    void Make(const std::string& name, bool yields) {
        auto* o = platform::GameObject::Create("Hand" + name);
        // Switched off before the components go on, so making a hand doesn't show it and the order
        // of showing comes from the steps alone.
        o->SetActive(false);
        auto* image = o->AddComponent<platform::ui::Image>();
        renderers[name] = o->AddComponent<Quavelo::RendererTutorialImageComponent>(image, yields);
        objects[name] = o;
    }
    // Joins the names in map order. Two hands allowed at once give "A+B", which matches no step's
    // expected text, and no hand gives an empty string.
    std::string Drawn() const {
        std::string drawn;
        for (const auto& [name, r] : renderers)
            if (objects.at(name)->activeInHierarchy() && r->Allowed())
                drawn += drawn.empty() ? name : "+" + name;
        return drawn;
    }
};

TEST_F(TutorialRenderOrder, TheLastShownHandWinsAndTheLevelHandYields) {
    StartGame(false);
    auto* holder = platform::GameObject::Create("TutorialController");
    holder->AddComponent<Quavelo::TutorialRenderOrderController>();

    struct Step {
        const char* name;
        bool show;
        const char* drawn;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    // In the last case Level is shown after A, yet when B goes the turn returns to A; Level gets
    // it only once A is hidden too.
    const Case cases[] = {
        {"a later hint wins, the earlier comes back",
         {{"A", true, "A"}, {"B", true, "B"}, {"B", false, "A"}, {"A", false, ""}}},
        {"the earlier one going changes nothing",
         {{"A", true, "A"}, {"B", true, "B"}, {"A", false, "B"}, {"B", false, ""}}},
        {"the level hand shown first yields",
         {{"Level", true, "Level"}, {"A", true, "A"}, {"A", false, "Level"}, {"Level", false, ""}}},
        {"the level hand coming back never hides a hint",
         {{"A", true, "A"},
          {"Level", true, "A"},
          {"B", true, "B"},
          {"B", false, "A"},
          {"A", false, "Level"},
          {"Level", false, ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Hands hands;
        hands.Make("A", false);
        hands.Make("B", false);
        hands.Make("Level", true);
        for (const Step& s : c.steps) {
            SCOPED_TRACE(std::string(s.name) + (s.show ? " shown" : " hidden"));
            hands.objects[s.name]->SetActive(s.show);
            // Read right after SetActive with no frame between, so the turn has to pass within
            // that call.
            EXPECT_EQ(hands.Drawn(), s.drawn);
        }
        // The controller outlives the case, so the old hands are destroyed and a frame run before
        // the next case makes hands with the same names.
        for (auto& [name, o] : hands.objects) platform::GameObject::Destroy(o);
        game->Frames(1);
    }
}

TEST_F(TutorialRenderOrder, EveryPointerTakesPartAndOnlyTheLevelHandYields) {
    StartGame(false);
    auto* a = platform::GameObject::Create("HandA");
    a->AddComponent<platform::ui::Image>();
    a->AddComponent<Quavelo::TutorialPointer>("ButtonUpgrade", Quavelo::ScriptedInput::Target{});
    auto* level = platform::GameObject::Create("HandLevel");
    level->AddComponent<platform::ui::Image>();
    level->AddComponent<Quavelo::TutorialPointer>("LevelUpNotification",
                                                  Quavelo::ScriptedInput::Target{});
    // The test never adds this component itself: finding it shows that the pointer did. No frame
    // runs, so an empty target is enough.
    auto* ra = a->GetComponent<Quavelo::RendererTutorialImageComponent>();
    auto* rl = level->GetComponent<Quavelo::RendererTutorialImageComponent>();
    ASSERT_NE(ra, nullptr);
    ASSERT_NE(rl, nullptr);
    EXPECT_FALSE(ra->YieldsToOthers());
    EXPECT_TRUE(rl->YieldsToOthers());
}

} // namespace

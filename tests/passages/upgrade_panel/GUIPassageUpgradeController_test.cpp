// The passage upgrade panel sells nothing: enabling it hides its buttons, and it only follows
// the passage on screen.
#include "passages/PassagesManager.h"
#include "passages/upgrade_panel/GUIPassageUpgradeController.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "support/IdleGameHarness.h"
#include "transport/ActivePassageComponent.h"

using GUIPassageUpgradeControllerTest = idletest::IdleTest;

// Runs one controller through two open and close cycles, moving the current passage through
// PassagesManager's static state each time. The panel starts inactive, so its buttons and
// controller are in place before it is first enabled. The second cycle shows that hiding and
// subscribing belong to each enabling and not just to the first.
TEST_F(GUIPassageUpgradeControllerTest, HidesItsButtonsAndFollowsThePassageOnScreen) {
    StartGame(false);
    auto* panel = platform::GameObject::Create("PassageUpgrade");
    panel->SetActive(false);
    std::vector<platform::GameObject*> buttons;
    for (const char* name : {"Capacity", "Income"}) {
        auto* b = platform::GameObject::Create(name, panel->transform());
        b->AddComponent<platform::ui::RectTransform>();
        b->AddComponent<platform::ui::Button>();
        buttons.push_back(b);
    }
    auto* controller = panel->AddComponent<GUIPassageUpgradeController>();
    auto* scene = platform::GameObject::Create("Scene")->AddComponent<ActivePassageComponent>();
    // Taken while the panel is closed, so listeners that belong to the rest of the game are part
    // of the baseline.
    const std::size_t others = PassagesManager::OnActivePassageChanged.Count();
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        // The first opening leaves the buttons hidden, so they are switched on again here;
        // otherwise the second opening would prove nothing.
        for (auto* b : buttons) b->SetActive(true);
        panel->SetActive(true);
        for (auto* b : buttons) EXPECT_FALSE(b->activeSelf());
        PassagesManager::SetCurrentActivePassage(scene);
        EXPECT_EQ(controller->CurrentPassage(), scene);
        PassagesManager::SetCurrentActivePassage(nullptr);
        EXPECT_EQ(controller->CurrentPassage(), nullptr);
        panel->SetActive(false);
        EXPECT_EQ(PassagesManager::OnActivePassageChanged.Count(), others)
            << "no listener while closed";
    }
}

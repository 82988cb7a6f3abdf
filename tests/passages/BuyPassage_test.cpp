// The passage purchase controller and the next-passage button in the running game: the unlock
// panel follows the current passage (and stays off before the passages tutorial step), a
// purchase announces the bought scene once and reveals the next passage, the close button asks
// the camera back, and the next-passage button goes once every passage is bought.
#include "economy/HudGame.h"

#include "economy/Purchases.h"
#include "economy/hud/UnlockLocationPanel.h"
#include "economy/world_map/ComingSoonPanel.h"
#include "passages/BuyPassageController.h"
#include "passages/upgrade_panel/GUINextPassageAvailableController.h"

#include <vector>

namespace {

// The slot node carries the purchase controller, UnlockLocation below it carries the panel
// component, and Root is the part whose visibility the tests check.
constexpr const char* SLOT = "Canvas/Main/UnlockLocationSlot";
constexpr const char* UNLOCK = "Canvas/Main/UnlockLocationSlot/UnlockLocation";
constexpr const char* UNLOCK_ROOT = "Canvas/Main/UnlockLocationSlot/UnlockLocation/Root";

// Has the same name as the controller under test, so the controller must be written with a leading
// :: throughout these tests.
class BuyPassageController : public hudtest::HudGame {
protected:
    UnlockLocationPanel* Panel() { return Find(UNLOCK)->GetComponent<UnlockLocationPanel>(); }
    ::BuyPassageController* Controller() {
        return Find(SLOT)->GetComponent<::BuyPassageController>();
    }
    // Raises the level to the passage's unlock level, then adds the full price to the balance.
    // With 50 in hand and a price of 200 the balance becomes 250, so the purchase is affordable
    // and leaves the old amount.
    void MakeBuyable(const std::string& id) {
        const PassageSettings& s = Scene(id)->GetPassageComponent()->PassageSettings();
        while (Level() < s.LevelToUnlock()) Continent().ContinentDataController().LvlUp();
        Continent().ContinentDataController().SetMoney(Money() + s.Price());
    }
    // Raises the move request as an event and leaves time before and after it for movement to
    // settle. A failed assertion returns from this helper only, and the calling test carries on.
    void MoveTo(const std::string& id) {
        Seconds(1.5);
        GameEvents::OnMoveToPassage.Raise(id);
        Seconds(1.5);
        ASSERT_EQ(PassagesManager::CurrentActivePassage(), Scene(id));
    }
};

TEST_F(BuyPassageController, PanelFollowsTheCurrentPassageAndHidesOnABoughtOne) {
    Start();
    EXPECT_FALSE(Shown(UNLOCK_ROOT)); // passage_1 is bought
    MoveTo("passage_2");
    EXPECT_TRUE(Shown(UNLOCK_ROOT));
    EXPECT_EQ(Controller()->PassageToBuy(), Scene("passage_2"));
    EXPECT_EQ(Panel()->PassageToBuy(), Scene("passage_2"));
    MoveTo("passage_1");
    EXPECT_FALSE(Shown(UNLOCK_ROOT));
    // On a bought passage the controller drops its target as well as hiding the panel, so no stale
    // passage is left to buy.
    EXPECT_EQ(Controller()->PassageToBuy(), nullptr);
    EXPECT_FALSE(Find("Canvas/Main/UnlockLocationSlot/ComingSoon")
                     ->GetComponent<ComingSoonPanel>()
                     ->IsShown());
}

TEST_F(BuyPassageController, PassagesCreatedBoughtAreAnnouncedAsUnlocked) {
    // The handler is added before the first Start because the announcement comes while the game is
    // starting. It stays through the restart, where a repeat would add a second passage_1.
    std::vector<std::string> unlocked;
    ::BuyPassageController::OnPassageUnlock.Add(
        this, "unlocked", [&](const std::string& id) { unlocked.push_back(id); });
    Start();
    Stop();
    Start(); // read back from the save: nothing is created, nothing announced
    ::BuyPassageController::OnPassageUnlock.Remove(this, "unlocked");
    EXPECT_EQ(unlocked, std::vector<std::string>{"passage_1"});
}

TEST_F(BuyPassageController, UnboughtPassageBeforeThePassagesTutorialOpensNoPanel) {
    // Has to be set before Start, so that the game begins with the tutorial step not yet done.
    showPassagesDone = false;
    Start();
    MoveTo("passage_2");
    // Rules out the other reason for a hidden panel, a passage that is already bought.
    ASSERT_FALSE(Scene("passage_2")->GetPassageComponent()->Passage().IsBought);
    EXPECT_FALSE(Shown(UNLOCK_ROOT));
}

TEST_F(BuyPassageController, PurchaseAnnouncesTheSceneOnceAndRevealsTheNextPassage) {
    Start();
    std::vector<ActivePassageComponent*> bought;
    ::BuyPassageController::OnPassageBought.Add(
        this, "bought", [&](ActivePassageComponent* const& p) { bought.push_back(p); });
    int closed = 0;
    UnlockLocationPanel::OnClosed.Add(this, "closed", [&] { ++closed; });
    MoveTo("passage_2");
    testsupport::TapNode("Canvas/Main/UnlockLocationSlot/UnlockLocation/Root/Close");
    EXPECT_EQ(closed, 1);

    MakeBuyable("passage_2");
    // Taken after MakeBuyable has added its money, so the difference checked below is the price
    // alone. A second charge from the repeated click would double it.
    const double before = Money();
    Panel()->OnBuyClicked();
    Panel()->OnBuyClicked(); // hidden and forgotten: nothing more
    engine->RunFrame();
    ::BuyPassageController::OnPassageBought.Remove(this, "bought");
    // Both handlers capture locals by reference, so they are removed before the first assertion
    // that could leave the test early.
    UnlockLocationPanel::OnClosed.Remove(this, "closed");
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(bought.front(), Scene("passage_2"));
    EXPECT_DOUBLE_EQ(before - Money(),
                     Scene("passage_2")->GetPassageComponent()->PassageSettings().Price());
    EXPECT_FALSE(Shown(UNLOCK_ROOT));
    // passage_3 is displayed once passage_2 is bought: the next-passage button now points there.
    ASSERT_NE(Scene("passage_3"), nullptr);
    auto* next =
        Find("Canvas/Main/NextPassageSlot")->GetComponent<GUINextPassageAvailableController>();
    EXPECT_EQ(next->NextPassage(), Scene("passage_3"));
}

TEST_F(BuyPassageController, NextPassageButtonGoesOnceEveryPassageIsBought) {
    Start();
    auto* next =
        Find("Canvas/Main/NextPassageSlot")->GetComponent<GUINextPassageAvailableController>();
    // Follows the button from passage to passage, buying each one. The limit of 10 stops the loop
    // if a purchase does not move the button on, and the check for null after it then fails.
    for (int guard = 0; guard < 10 && next->NextPassage() != nullptr; ++guard) {
        ActivePassageComponent* scene = next->NextPassage();
        MakeBuyable(scene->PassageId());
        ASSERT_TRUE(Purchases::BuyPassage(*scene->GetPassageComponent())) << scene->PassageId();
        engine->RunFrame();
        // NextPassage is read again by the loop condition, so the button is refreshed after each
        // purchase.
        next->Refresh();
    }
    EXPECT_EQ(next->NextPassage(), nullptr);
    EXPECT_FALSE(next->IsButtonShown());
}

} // namespace

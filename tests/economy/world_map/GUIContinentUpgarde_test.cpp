// The continent-upgrade row driven by taps: the buy face below the cap, the max face at or
// above it, doubloons charged only for a level that is taken, and the record saved at once.
#include "core/Saves.h"
#include "economy/ContinentUpgrade.h"
#include "economy/world_map/GUIContinentUpgarde.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_info.h"
#include "platform/ui/text.h"
#include "support/IdleGameHarness.h"
#include "support/UiDriver.h"

using Modules::Saves::Saves;

namespace {
// Builds one upgrade row under a canvas, with a real button that can be tapped, on top of a
// running game. Tests bind an upgrade with Initialize and then read the labels and faces through
// `parts`.
class ContinentUpgradeRow : public idletest::IdleTest {
protected:
    void SetUp() override {
        IdleTest::SetUp();
        platform::ui::ScreenInfo::Reset();
        StartGame(false);
        platform::GameObject::Create("EventSystem")->AddComponent<platform::ui::EventSystem>();
        auto* canvas = platform::GameObject::Create("Canvas");
        canvas->AddComponent<platform::ui::Canvas>();
        canvas->AddComponent<platform::ui::RectTransform>()->SetFullStretch();
        auto* row = platform::GameObject::Create("Row", canvas->transform());
        row->AddComponent<platform::ui::RectTransform>()->SetFullStretch();
        // Adds a label that ignores pointer input, so none of the four can take a tap meant for
        // the buy button.
        auto label = [&](const char* name) {
            auto* o = platform::GameObject::Create(name, row->transform());
            o->AddComponent<platform::ui::RectTransform>();
            auto* t = o->AddComponent<platform::ui::Text>();
            t->raycastTarget = false;
            return t;
        };
        parts.descriptionLabel = label("Description");
        parts.valuesLabel = label("Values");
        parts.valuesLabel->SetText("{0} -> {1}");
        parts.upgradeLevelLabel = label("Level");
        parts.priceLabel = label("Price");
        auto* buy = platform::GameObject::Create("Buy", row->transform());
        auto* rt = buy->AddComponent<platform::ui::RectTransform>();
        // Anchored at the middle of the full-stretch row, so the tap target has a fixed size and
        // place whatever the screen size.
        rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rt->SetSizeDelta({300.0f, 150.0f});
        buy->AddComponent<platform::ui::Image>();
        parts.button = buy->AddComponent<platform::ui::Button>();
        // A bare object is enough for the max face, because the tests only read whether it is
        // active.
        parts.maxLevelButton = platform::GameObject::Create("Max", row->transform());
        view = row->AddComponent<GUIContinentUpgarde>(parts);
        game->Frames(1);
    }
    // Returns the game's live upgrade, so a level set through it is the level the row sees. An
    // unknown id throws and fails the test at once.
    IContinentUpgrade& Upgrade(const char* id) {
        for (IContinentUpgrade* u : game->Continent().ContinentDataController().ContinentUpgrades)
            if (u->Id() == id) return *u;
        throw std::runtime_error("no upgrade");
    }
    // Reads the level back from the store and not from the running game, which shows that a
    // purchase was really written. It gives -1 when there is no save, no upgrade list or no entry
    // with this id.
    int SavedLevel(const std::string& id) {
        auto saved = store.LoadContinent(std::string(ContinentsController::SAVE_CONTINENT_PREFIX) +
                                         game->Continent().Record().Id);
        if (!saved || !saved->Ugrades) return -1;
        for (const auto& u : *saved->Ugrades)
            if (u->Id() == id) return u->Level();
        return -1;
    }

    GUIContinentUpgarde::Parts parts;
    GUIContinentUpgarde* view = nullptr;
};
} // namespace

TEST_F(ContinentUpgradeRow, CapAtOrAboveShowsMaxAndTakesNoDoubloons) {
    IContinentUpgrade& u = Upgrade("upgrade_reset");
    const int M = u.Settings()->MaxLevel();
    struct Case {
        int level;
        bool buyShown;
        int levelAfter;
    };
    // One level below the cap, at it and two above. The last row also shows that a level above the
    // cap is left as it is and not pulled down to M.
    const Case cases[] = {{M - 1, true, M}, {M, false, M}, {M + 2, false, M + 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        u.SetLevel(c.level);
        Saves::Doubloon().SetValue(1000.0);
        view->Initialize(&u, &game->Continent());
        EXPECT_EQ(parts.button->gameObject().activeSelf(), c.buyShown);
        EXPECT_EQ(parts.maxLevelButton->activeSelf(), !c.buyShown);
        EXPECT_EQ(parts.upgradeLevelLabel->text(), "LvL " + std::to_string(c.level));
        // Taken before the purchase, because the upgrade moves to the next level afterwards and
        // its price may move with it.
        const double price = u.Price();
        // A hidden buy button can still get a click queued before it hid.
        if (c.buyShown)
            testsupport::TapNode("Canvas/Row/Buy");
        else
            view->Buy();
        EXPECT_EQ(u.Level(), c.levelAfter);
        EXPECT_DOUBLE_EQ(Saves::Doubloon().Value(),
                         c.levelAfter > c.level ? 1000.0 - price : 1000.0);
    }
}

TEST_F(ContinentUpgradeRow, TapBuysOneLevelSavedAtOnceAndShortDoubloonsBuyNothing) {
    IContinentUpgrade& u = Upgrade("upgrade_income");
    view->Initialize(&u, &game->Continent());
    const double price = u.Price();
    // Set after Initialize, so the button's state checked next has to follow the balance. The
    // amount equals the price, the smallest balance that may still buy.
    Saves::Doubloon().SetValue(price);
    EXPECT_TRUE(parts.button->interactable());
    testsupport::TapNode("Canvas/Row/Buy");
    EXPECT_EQ(u.Level(), 2);
    EXPECT_DOUBLE_EQ(Saves::Doubloon().Value(), 0.0) << "exactly the balance leaves 0";
    EXPECT_EQ(SavedLevel("upgrade_income"), 2) << "on disk without an autosave";
    EXPECT_EQ(parts.upgradeLevelLabel->text(), "LvL 2");
    EXPECT_FALSE(parts.button->interactable());
    // The balance is now 0, so this second tap must change neither the level nor the doubloons.
    testsupport::TapNode("Canvas/Row/Buy");
    EXPECT_EQ(u.Level(), 2);
    EXPECT_DOUBLE_EQ(Saves::Doubloon().Value(), 0.0);
}

// The world map driven through its real buttons: card faces from locked to buyable to owned,
// the money buy control's affordability and tint, buy paths that pay once and never for an
// owned continent, the info panel's live reset value, the world-map button and the way in and
// back.
#include "core/DoubleConverter.h"
#include "core/GameEvents.h"
#include "core/Saves.h"
#include "economy/ContinentComponent.h"
#include "economy/ContinentUpgrade.h"
#include "economy/ContinentsController.h"
#include "economy/PurchaseGuards.h"
#include "economy/Purchases.h"
#include "economy/ResetValue.h"
#include "economy/world_map/BackToLocationButton.h"
#include "economy/world_map/BuyContinentButton.h"
#include "economy/world_map/ContinentInfoPanel.h"
#include "economy/world_map/OpenContinentButton.h"
#include "economy/world_map/UnlockContinentButton.h"
#include "economy/world_map/UnlockContinentPanel.h"
#include "economy/world_map/WorldMap.h"
#include "economy/world_map/WorldMapButton.h"
#include "economy/world_map/WorldMapButtonController.h"
#include "economy/world_map/WorldMapContinentController.h"
#include "economy/world_map/WorldMapInfoBar.h"
#include "passages/PassageComponent.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_info.h"
#include "platform/ui/text.h"
#include "support/IdleGameHarness.h"
#include "support/UiDriver.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <memory>
#include <string>

using Modules::Saves::Saves;

namespace worldmaptest {

// Three clearly different colours, so a check can tell which one was applied. AddCard passes in
// the inactive and not-enough colours; white is the tint expected when neither of them applies.
constexpr platform::Color WHITE{1.0f, 1.0f, 1.0f, 1.0f};
constexpr platform::Color INACTIVE{0.4f, 0.4f, 0.4f, 1.0f};
constexpr platform::Color NOT_ENOUGH{1.0f, 0.2f, 0.2f, 1.0f};

// What a test needs to check one card: its buy control, its faces and its path for taps. The
// pointers do not own their objects and hold only while the card's scene objects exist.
struct CardView {
    WorldMapContinentController* card = nullptr;
    Quavelo::UnlockContinentButton* buy = nullptr;
    platform::ui::Text* price = nullptr;
    platform::GameObject* activeRoot = nullptr;
    platform::GameObject* inactiveRoot = nullptr;
    platform::GameObject* locked = nullptr;
    platform::GameObject* header = nullptr;
    platform::ui::Image* picture = nullptr;
    platform::ui::Text* income = nullptr;
    std::vector<platform::GameObject*> markers;
    std::string path;
};

// Compares without a tolerance, which suits colours that are applied as given and not blended.
inline bool Same(platform::Color a, platform::Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Starts a game with one continent owned and puts three cards on a canvas. Inside this namespace
// the fixture's name hides the class it shares its name with, so tests that need that class have
// to write ::WorldMap.
class WorldMap : public idletest::IdleTest {
protected:
    void SetUp() override {
        IdleTest::SetUp();
        platform::ui::ScreenInfo::Reset();
        StartGame(false);
        platform::GameObject::Create("EventSystem")->AddComponent<platform::ui::EventSystem>();
        canvas = platform::GameObject::Create("Canvas");
        canvas->AddComponent<platform::ui::Canvas>();
        canvas->AddComponent<platform::ui::RectTransform>()->SetFullStretch();
        // A third continent after the second, for a card that stays locked.
        third =
            std::make_shared<ContinentSettings>(*game->controller->Settings().Find("continent_2"));
        // The copy is chained behind continent_2, so its card can only become buyable once that
        // continent is owned. The fixture holds it in a shared_ptr because the card keeps a plain
        // pointer to it.
        third->_continentId = "continent_3";
        third->_previousContinentId = "continent_2";
        third->_price = 5000;
        // The cards all fill the canvas and lie on top of each other. Offsets 600 apart keep their
        // buttons, each 120 high, from covering one another.
        cards[0] = AddCard("continent_1", Settings("continent_1"), -600.0f);
        cards[1] = AddCard("continent_2", Settings("continent_2"), 0.0f);
        cards[2] = AddCard("continent_3", third.get(), 600.0f);
        game->Frames(1);
    }

    // Looks the settings up in the game that is running now. After a restart the pointer has to be
    // fetched again.
    const ContinentSettings* Settings(const char* id) {
        return game->controller->Settings().Find(id);
    }

    static platform::ui::Button* AddButton(platform::GameObject* parent, const char* name,
                                           platform::Vector2 at) {
        auto* o = platform::GameObject::Create(name, parent->transform());
        auto* rt = o->AddComponent<platform::ui::RectTransform>();
        rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rt->SetAnchoredPosition(at);
        rt->SetSizeDelta({300.0f, 120.0f});
        o->AddComponent<platform::ui::Image>();
        return o->AddComponent<platform::ui::Button>();
    }

    static platform::ui::Text* AddLabel(platform::GameObject* parent, const char* name) {
        auto* o = platform::GameObject::Create(name, parent->transform());
        o->AddComponent<platform::ui::RectTransform>();
        auto* t = o->AddComponent<platform::ui::Text>();
        t->raycastTarget = false;
        return t;
    }

    // Builds a whole card: the enter, locked and buy faces, the labels, the picture and three
    // passage markers. Enter sits at x = -300 and Buy at x = 300, each 300 wide, so a tap cannot
    // reach the wrong one.
    CardView AddCard(const char* id, const ContinentSettings* settings, float y) {
        CardView v;
        v.path = std::string("Canvas/") + id;
        auto* o = platform::GameObject::Create(id, canvas->transform());
        auto* rt = o->AddComponent<platform::ui::RectTransform>();
        rt->SetFullStretch();
        WorldMapContinentController::Parts parts;
        parts.continentId = id;
        parts.continentSettings = settings;
        parts.enterButton = AddButton(o, "Enter", {-300.0f, y});
        parts.lockedButton = v.locked = platform::GameObject::Create("Locked", o->transform());
        parts.headerObject = v.header = platform::GameObject::Create("Header", o->transform());
        parts.continentNameLabel = AddLabel(o, "Name");
        parts.continentMoneyLabel = v.income = AddLabel(o, "Income");
        parts.continentImage = v.picture = platform::GameObject::Create("Picture", o->transform())
                                               ->AddComponent<platform::ui::Image>();
        v.picture->raycastTarget = false;
        parts.inactiveColor = INACTIVE;
        parts.notEnoughMoneyColor = NOT_ENOUGH;
        for (int i = 0; i < 3; ++i) {
            v.markers.push_back(
                platform::GameObject::Create(fmt::format("Marker{}", i), o->transform()));
            parts.continentsTransforms.push_back(v.markers.back());
        }
        // The buy control and the card refer to each other. The control is created first because
        // the card takes it as one of its parts, and it learns its card through SetCard once the
        // card exists.
        platform::ui::Button* buyButton = AddButton(o, "Buy", {300.0f, y});
        Quavelo::UnlockContinentButton::Parts buy;
        buy.targetContinentId = "continent_1";
        buy.buyButton = buyButton;
        buy.activeRoot = v.activeRoot =
            platform::GameObject::Create("Active", buyButton->gameObject().transform());
        buy.inactiveRoot = v.inactiveRoot =
            platform::GameObject::Create("Inactive", buyButton->gameObject().transform());
        buy.priceLabel = v.price = AddLabel(&buyButton->gameObject(), "Price");
        v.buy = buyButton->gameObject().AddComponent<Quavelo::UnlockContinentButton>(buy);
        parts.buyContinentButton = v.buy;
        v.card = o->AddComponent<WorldMapContinentController>(parts);
        v.buy->SetCard(v.card);
        // Enabled again so the card sees its buy control (added before the card existed).
        o->SetActive(false);
        o->SetActive(true);
        return v;
    }

    ContinentDataController& Data() { return game->Continent().ContinentDataController(); }
    // Sets the balance of the first continent, the one the game starts on, and the money purchases
    // in these tests are paid from it.
    void SetMoney(double money) { Data().SetMoney(money); }

    platform::GameObject* canvas = nullptr;
    std::shared_ptr<ContinentSettings> third;
    // Index 0 is continent_1, which is owned, 1 is continent_2 and 2 is the copied third
    // continent. They belong to the game started in SetUp, so a test that starts another game has
    // to build its own card.
    CardView cards[3];
};

TEST_F(WorldMap, CardsMoveFromLockedToBuyableToOwned) {
    auto& passages = *game->Continent().Record().Passages;
    ASSERT_FALSE(passages.empty());
    passages[0]->IsBought = true;
    // The passage was marked as bought directly in the record, so the card has to be asked to look
    // again before its marker shows.
    cards[0].card->CheckState();
    struct Face {
        bool enter, locked, buy;
        platform::Color tint;
    };
    // Checks all parts of a face together. The header has no field of its own because it is
    // visible exactly when the enter button is: on an owned continent.
    auto expectFace = [](const CardView& v, Face f, const char* when) {
        SCOPED_TRACE(fmt::format("{} {}", v.path, when));
        EXPECT_EQ(v.card->View().enterButton->gameObject().activeSelf(), f.enter);
        EXPECT_EQ(v.header->activeSelf(), f.enter);
        EXPECT_EQ(v.locked->activeSelf(), f.locked);
        EXPECT_EQ(v.buy->gameObject().activeSelf(), f.buy);
        EXPECT_TRUE(Same(v.picture->color, f.tint));
    };
    expectFace(cards[0], {true, false, false, WHITE}, "before");
    expectFace(cards[1], {false, false, true, INACTIVE}, "before");
    expectFace(cards[2], {false, true, false, INACTIVE}, "before");
    EXPECT_TRUE(cards[0].markers[0]->activeSelf()) << "the bought passage's marker";
    EXPECT_FALSE(cards[0].markers[2]->activeSelf()) << "no passage record 3";
    // rfind with position 0 can match only at the start, so this checks that the text begins with
    // "$ ".
    EXPECT_EQ(cards[0].income->text().rfind("$ ", 0), 0u);
    EXPECT_NE(cards[0].income->text().find("/sec"), std::string::npos);

    // The continent costs 1000, so 1500 leaves 500 after the tap.
    SetMoney(1500.0);
    testsupport::TapNode(cards[1].path + "/Buy");
    EXPECT_EQ(game->Money(), 500.0);
    ASSERT_NE(game->controller->Find("continent_2"), nullptr);
    EXPECT_EQ(Saves::LastLocation().Value(), "continent_2") << "bought and entered";
    expectFace(cards[1], {true, false, false, WHITE}, "after");
    // Owning continent_2 unlocks the third card even though 500 is far from its price of 5000. The
    // buy face depends on the previous continent, not on the balance.
    expectFace(cards[2], {false, false, true, INACTIVE}, "after");
}

// The price label's colour pairing is authored this way round: the "not enough" colour marks
// the affordable face.
TEST_F(WorldMap, UnlockContinentButtonFollowsTheBalance) {
    struct Case {
        double money;
        bool affordable;
    };
    // The price is 1000: one below it is too little, while the exact amount is already enough.
    const Case cases[] = {{999.0, false}, {1000.0, true}, {1e6, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.money);
        SetMoney(k.money);
        // Payments come many a frame: the face follows at the frame's end, not at each one.
        game->Frames(1);
        const CardView& v = cards[1];
        EXPECT_EQ(v.buy->IsAffordable(), k.affordable);
        EXPECT_TRUE(Same(v.price->color, k.affordable ? NOT_ENOUGH : WHITE));
        EXPECT_EQ(v.activeRoot->activeSelf(), k.affordable);
        EXPECT_EQ(v.inactiveRoot->activeSelf(), !k.affordable);
        // Holds in every row, so this condition does not depend on the balance.
        EXPECT_TRUE(v.buy->BuildingReady());
        EXPECT_EQ(v.price->text(), "1.00k");
    }
    // The last row left 1e6, so the balance is lowered again before the tap. The tap must take
    // nothing and create no continent.
    SetMoney(999.0);
    testsupport::TapNode(cards[1].path + "/Buy");
    EXPECT_EQ(game->Money(), 999.0);
    EXPECT_EQ(game->controller->Find("continent_2"), nullptr);
}

// The card's income label is brought up to date once at the end of the frame, however many
// payments and purchases the frame had, and then reads the continent's income.
TEST_F(WorldMap, IncomeLabelFollowsPurchasesAtTheEndOfTheFrame) {
    ContinentComponent& c = game->Continent();
    // Works out the text from the continent's income at the moment of the call. Called again after
    // the upgrades, it gives the new value and not the first one.
    auto expected = [&] {
        return fmt::format("$ {}/sec",
                           DoubleConverter::FormatDouble(c.CalculateIncomePerSecond(), 100.0));
    };
    game->Frames(1);
    EXPECT_EQ(cards[0].income->text(), expected());
    // Far more than the upgrades should need, so a short balance does not get in the way of
    // raising the income.
    SetMoney(1e12);
    PassageComponent& first = game->Passage(0, 0);
    // Kept as a copy, because the label's own text changes at the end of the frame.
    const std::string shown = cards[0].income->text();
    for (const auto& vehicle : first.TransportDataControllers())
        Purchases::UpgradeTransport(c, first, *vehicle, Purchases::ItemFace::Evolve);
    EXPECT_EQ(cards[0].income->text(), shown) << "not before the frame's end";
    game->Frames(1);
    // Makes sure the upgrades really changed the income. Otherwise the next check would also pass
    // with a label that was not refreshed at all.
    EXPECT_NE(cards[0].income->text(), shown);
    EXPECT_EQ(cards[0].income->text(), expected());
}

// Every buy path, asked twice in one frame or asked for a continent owned already, charges at
// most once and never creates a second runtime for the same id.
TEST_F(WorldMap, BuyPathsPayOnceAndNeverForAnOwnedContinent) {
    // The three controls that can buy a continent. One takes money and the other two take
    // doubloons, which decides the balances expected at the end.
    enum class Control { MoneyButton, DoubloonButton, DoubloonPanel };
    const std::pair<const char*, Control> controls[] = {
        {"UnlockContinentButton", Control::MoneyButton},
        {"BuyContinentButton", Control::DoubloonButton},
        {"UnlockContinentPanel", Control::DoubloonPanel},
    };
    for (const auto& [name, control] : controls) {
        SCOPED_TRACE(name);
        FreshInstall(); // the previous row's purchase is saved
        StartGame(false);
        platform::GameObject::Create("EventSystem")->AddComponent<platform::ui::EventSystem>();
        // The member is replaced because AddCard attaches to `canvas`. The cards made in SetUp
        // belong to the game before this one, so the row works only with the new card `v`.
        canvas = platform::GameObject::Create("Canvas");
        canvas->AddComponent<platform::ui::RectTransform>();
        CardView v = AddCard("continent_2", Settings("continent_2"), 0.0f);
        // The first four parts stay null because the test calls Buy directly and needs only the
        // card, which tells the control which continent it sells.
        BuyContinentButton* doubloonButton = v.card->gameObject().AddComponent<BuyContinentButton>(
            BuyContinentButton::Parts{nullptr, nullptr, nullptr, nullptr, v.card});
        UnlockContinentPanel* panel =
            platform::GameObject::Create("Unlock")->AddComponent<UnlockContinentPanel>(
                UnlockContinentPanel::Parts{});
        panel->SetSettings(Settings("continent_2"));
        game->Frames(1);
        SetMoney(5000.0);
        // Both balances start at 5000, so a control that charges the wrong currency is noticed as
        // well as one that charges twice.
        Saves::Doubloon().SetValue(5000.0);
        // Sends the request to the row's control. Each path reports true when it bought the
        // continent and false when it refused. The final return is only there for a value outside
        // the enum.
        auto buy = [&] {
            switch (control) {
            case Control::MoneyButton:
                return v.buy->BuyContinent();
            case Control::DoubloonButton:
                return doubloonButton->Buy();
            case Control::DoubloonPanel:
                return panel->Buy();
            }
            return false;
        };
        // The first request buys. The second comes before any frame has run, so the refusal cannot
        // depend on an update that hides the button.
        EXPECT_TRUE(buy());
        EXPECT_FALSE(buy()) << "second request in the same frame";
        game->Frames(2);
        EXPECT_FALSE(buy()) << "a later request";
        // The price is 1000 in either currency, so the one used drops from 5000 to 4000 and the
        // other keeps its 5000.
        const double money = control == Control::MoneyButton ? 4000.0 : 5000.0;
        const double doubloons = control == Control::MoneyButton ? 5000.0 : 4000.0;
        EXPECT_EQ(game->Money(), money);
        EXPECT_EQ(Saves::Doubloon().Value(), doubloons);
        // The starting continent plus one continent_2. A second runtime for the same id would make
        // it 3.
        EXPECT_EQ(game->controller->Continents().size(), 2u);
    }
}

TEST_F(WorldMap, InfoPanelResetValueFollowsTheResetUpgrade) {
    ContinentComponent& continent = game->Continent();
    // Level and count are set before SetCard, which fills the labels at once: level 20 after an
    // earlier reset is worth 20 - 1 = 19.
    continent.Record().Level = 20;
    Saves::TotalResetsCount().SetValue(1);
    auto* o = platform::GameObject::Create("Info", canvas->transform());
    o->AddComponent<platform::ui::RectTransform>();
    ContinentInfoPanel::Parts parts;
    parts.resetValueLabel = AddLabel(o, "ResetValue");
    parts.continentLevelLabel = AddLabel(o, "Level");
    parts.resetButtonContinentLabel = AddLabel(o, "ResetLevel");
    auto* panel = o->AddComponent<ContinentInfoPanel>(parts);
    panel->SetCard(cards[0].card);
    EXPECT_EQ(parts.continentLevelLabel->text(), "LVL 20");
    EXPECT_EQ(parts.resetButtonContinentLabel->text(), "RESET LVL 20");
    EXPECT_EQ(parts.resetValueLabel->text(), "+19");
    EXPECT_TRUE(panel->IsGoodReset());

    IContinentUpgrade* reset = nullptr;
    for (IContinentUpgrade* u : Data().ContinentUpgrades)
        if (u->Id() == "upgrade_reset") reset = u;
    ASSERT_NE(reset, nullptr);
    // Exactly the price, so the purchase below can be paid.
    Saves::Doubloon().SetValue(reset->Price());
    ASSERT_TRUE(PurchaseGuards::UpgradeContinentAndSave(continent, *reset));
    // Asks for the value again after the upgrade. The panel has to show the same figure without
    // another SetCard, so it must have reacted to the purchase itself.
    const double now = ContinentReset::ResetValue(Data());
    ASSERT_NE(now, 19.0) << "the fixture's reset upgrade must raise the value";
    EXPECT_EQ(parts.resetValueLabel->text(), fmt::format("+{}", now));
    EXPECT_EQ(panel->ResetDoubloonsValue(), now);

    // Written directly into the record, which tells no one. The panel learns of it through the
    // money change that follows, and because 30 is above the current level 20 the reset no longer
    // counts as good.
    continent.Record().MaxResetLevel = 30;
    SetMoney(1.0); // a money change refreshes the reset data too
    EXPECT_FALSE(panel->IsGoodReset());
}

// After a reset the continent is at level 1 and a further reset would pay nothing: the greyed
// button replaces the reset button until a level is reached that pays.
TEST_F(WorldMap, InfoPanelOffersTheResetOnlyWhenItPays) {
    ContinentComponent& continent = game->Continent();
    Saves::TotalResetsCount().SetValue(1);
    auto* o = platform::GameObject::Create("Info", canvas->transform());
    o->AddComponent<platform::ui::RectTransform>();
    ContinentInfoPanel::Parts parts;
    parts.resetValueLabel = AddLabel(o, "ResetValue");
    parts.resetButton = AddButton(o, "Reset", {0.0f, -300.0f});
    parts.resetForbidButton = platform::GameObject::Create("ResetForbid", o->transform());
    // Switched off first, so the opening row at level 1 passes only if the panel turns it on
    // itself.
    parts.resetForbidButton->SetActive(false);
    struct Case {
        int level;
        bool pays;
    };
    // The value is the level less one: level 1 gives +0 and level 2 gives +1. Going back to level
    // 1 checks that the two buttons also swap the other way.
    for (const Case c : {Case{1, false}, Case{2, true}, Case{1, false}}) {
        SCOPED_TRACE(c.level);
        continent.Record().Level = c.level;
        auto* panel = o->GetComponent<ContinentInfoPanel>();
        // The panel is added once, in the first row, and the later rows reuse it. That way the
        // buttons are switched on a panel that already shows another state.
        if (panel == nullptr) panel = o->AddComponent<ContinentInfoPanel>(parts);
        panel->SetCard(cards[0].card);
        EXPECT_EQ(parts.resetValueLabel->text(), c.pays ? "+1" : "+0");
        EXPECT_EQ(parts.resetButton->gameObject().activeSelf(), c.pays);
        EXPECT_EQ(parts.resetForbidButton->activeSelf(), !c.pays);
    }
}

TEST_F(WorldMap, WorldMapButtonAppearsWhenUnlockedAndBadgesAnAffordableContinent) {
    auto* o = platform::GameObject::Create("Hud", canvas->transform());
    o->AddComponent<platform::ui::RectTransform>();
    platform::ui::Button* raw = AddButton(o, "WorldMapButton", {0.0f, 0.0f});
    auto* button = raw->gameObject().AddComponent<WorldMapButton>(raw);
    auto* badge = platform::GameObject::Create("Badge", o->transform());
    // The controller sits on the parent and not on the button, which is hidden until the world map
    // is unlocked. The parent stays active the whole time.
    o->AddComponent<WorldMapButtonController>(button, badge);
    game->Frames(1);
    EXPECT_FALSE(raw->gameObject().activeSelf());
    // No frame runs before the next check, so the button has to appear in response to the value
    // change itself.
    Saves::IsWorldMapAvailable().SetValue(1);
    EXPECT_TRUE(raw->gameObject().activeSelf()) << "shown without reopening the map";

    SetMoney(999.0);
    // Slightly over a second, so at least one check has run, and 999 is still one short of the
    // price of continent_2.
    game->Seconds(1.1);
    EXPECT_FALSE(badge->activeSelf());
    SetMoney(1000.0);
    game->Seconds(0.5);
    EXPECT_FALSE(badge->activeSelf()) << "checked once a second, not on every money change";
    // About 2.2 s have now passed in all. The check after roughly two seconds is the first to see
    // the balance of 1000; at 1.6 s it was still to come.
    game->Seconds(0.6);
    EXPECT_TRUE(badge->activeSelf());
}

TEST_F(WorldMap, EnterAndBackSelectTheirContinent) {
    SetMoney(5000.0);
    // Buying also enters the continent, so the saved location is continent_2 before the navigation
    // buttons are tried.
    ASSERT_TRUE(cards[1].buy->BuyContinent());
    game->Frames(2);
    ASSERT_EQ(Saves::LastLocation().Value(), "continent_2");
    auto* o = platform::GameObject::Create("Nav", canvas->transform());
    o->AddComponent<platform::ui::RectTransform>();
    auto* open = o->AddComponent<OpenContinentButton>(cards[0].card, nullptr);
    auto* back = o->AddComponent<Quavelo::BackToLocationButton>(nullptr);
    EXPECT_TRUE(open->Click());
    game->Frames(2);
    EXPECT_EQ(Saves::LastLocation().Value(), "continent_1");
    EXPECT_EQ(game->controller->Current(), &game->Continent(0));
    // The game is on continent_1 at this point. Saving the other id by hand shows that the way
    // back follows the saved location and not the continent that is current.
    Saves::LastLocation().SetValue("continent_2");
    back->Click();
    game->Frames(2);
    EXPECT_EQ(game->controller->Current()->Record().Id, "continent_2");
    // A card mid-reset cannot be entered.
    Saves::TotalResetsCount().SetValue(1);
    // The amount does not matter here, so it is 0. No frame runs before the click, so the sequence
    // is certain to be still under way.
    ASSERT_TRUE(cards[0].card->StartResetSequence(0.0));
    EXPECT_FALSE(open->Click());
}

TEST_F(WorldMap, CameraGoesOffBeforeAContinentMapIsBuiltAndCardsAreCheckedHandles) {
    auto* camera = platform::GameObject::Create("WorldMapCamera");
    auto* root = platform::GameObject::Create("WorldMapRoot");
    // The leading :: picks the class under test, not this fixture. The camera is handed over as
    // the object to switch off.
    root->AddComponent<::WorldMap>(
        ::WorldMap::Parts{{cards[0].card, cards[1].card, cards[2].card}, camera});
    game->Frames(1);
    EXPECT_EQ(::WorldMap::WorldMapContinentControllers().size(), 3u);
    // Raised by hand in place of building a map. The camera is checked with no frame in between,
    // so it must go off during the event, before any building would begin.
    GameEvents::OnBeforeCreateContinentMap.Raise();
    EXPECT_FALSE(camera->activeSelf());
    // A card destroyed on its own reads as gone, never as a dangling card.
    platform::GameObject::Destroy(&cards[2].card->gameObject());
    // Gives the destruction a frame to take effect before the handles are read.
    game->Frames(1);
    // The list keeps its slot for the destroyed card, so the other cards keep their indexes and
    // readers have to test Get() for null.
    EXPECT_EQ(::WorldMap::WorldMapContinentControllers()[2].Get(), nullptr);
    EXPECT_NE(::WorldMap::WorldMapContinentControllers()[0].Get(), nullptr);
}

TEST_F(WorldMap, InfoBarShowsTheDoubloons) {
    auto* label = AddLabel(canvas, "Doubloons");
    canvas->AddComponent<WorldMapInfoBar>(label);
    // The label is read right after the change, so the bar has to follow the balance by itself.
    // 1234 is shown in thousands with two decimals, as 1.23k.
    Saves::Doubloon().SetValue(1234.0);
    EXPECT_EQ(label->text(), "1.23k");
}

} // namespace worldmaptest

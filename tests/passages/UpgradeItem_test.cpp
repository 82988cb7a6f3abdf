// Upgrade items driven by synthetic pointers: which face shows for every level, unlock and cap,
// the charge at the shown price whatever the level-up's listeners do, the evolve coefficient,
// the evolve slots with their video, late video grants, and money subscriptions that live only
// while a face shows.
#include "core/saves/Serializer.h"
#include "passages/ItemWorld.h"
#include "passages/upgrade_panel/UpgradeItemComponentTypes.h"
#include "platform/transform.h"
#include "platform/ui/prefab.h"
#include "tutorial/PassageImproveData.h"
#include "tutorial/PassageImproveDataTraits.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>

using itemtest::FakeUpgradeble;
using itemtest::ItemOptions;
using itemtest::ItemView;
using itemtest::ItemWorld;
using itemtest::Kind;
using Prefs = Modules::Saves::Saves;
using Modules::UI::PanelIds;
using QuaveloAdvertising::AdvertisingManager;
using QuaveloAdvertising::VideoOutcome;
using UpgradeItem = ItemWorld;

namespace {
// The enum values are turned into ints with ToInt on the other side of each comparison, because
// the UI reports its current panel as a plain int.
int Panel(const Modules::UI::UI* ui) {
    return ui->CurrentPanelId();
}
} // namespace

// ferry_2: unlocked at continent level 2, stages at 1 and 10, cap 20, price 100 × 2 (× 3 on an
// evolve step).
TEST_F(UpgradeItem, FaceFollowsLevelUnlockAndCap) {
    // One row per state an item can be in. price and progress stay null where the expected face
    // has no such text, and the checks below only read them for the faces that do.
    struct Case {
        int continentLevel;
        int level;
        const char* faces;
        const char* price;    // on the face that shows, when it has one
        const char* progress; // the vehicle's stage progress on the upgrade face
    };
    // Progress counts levels gained inside the current stage. Stage 1 to 10 leaves 10 - 1 - 1 = 8
    // plain steps, so level 5 reads 4/8; the ninth step is the evolve itself, offered at level 9.
    // From level 10 the cap ends the stage: 20 - 10 - 1 = 9, so level 19 reads 9/9.
    const Case cases[] = {
        {1, 0, "Locked", nullptr, nullptr},
        {2, 0, "Buy", "$200.00", nullptr},
        {2, 1, "Upgrade", "$200.00", "0/8"},
        {2, 5, "Upgrade", "$200.00", "4/8"},
        {2, 9, "UpgradeEvolve+Evolve", "$450.00", nullptr},
        {2, 10, "Upgrade", "$200.00", "0/9"},
        {2, 19, "Upgrade", "$200.00", "9/9"},
        {2, 20, "Max", nullptr, nullptr},
        {2, 22, "Max", nullptr, nullptr},
    };
    // A coefficient other than 1 shows which prices it touches: the plain rows stay at $200.00,
    // and only the evolve row moves, from 300 to 450.
    Prefs::SetDynamicImprovePriceCoef(1.5f);
    ItemView v = AddItem(pier, "Ferry2", 0.0f, {Kind::Transport, true, false});
    Open(PanelIds::PassageHousePier);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "continent " << c.continentLevel << " level " << c.level);
        LevelTo(c.continentLevel);
        // The level is written straight into the record, with no purchase, so no level-up
        // follow-up runs between rows. The Initialize call after it rebinds the same item and must
        // leave no face of the previous row showing.
        Vehicle("ferry_2").Transport.Level = c.level;
        v.item->Initialize(&Vehicle("ferry_2"), &Passage());
        EXPECT_EQ(v.Faces(), c.faces);
        // faces is a const char*, so it is wrapped in std::string to compare the text rather than
        // the pointers.
        if (std::string(c.faces) == "Locked") {
            EXPECT_EQ(v.lockedLabel->text(), "LVL 2");
        }
        if (std::string(c.faces) == "Buy") {
            EXPECT_EQ(v.buyLabel->text(), c.price);
        }
        // This matches the plain upgrade face only. The evolve step's joined name,
        // "UpgradeEvolve+Evolve", is a different string and is checked on its own below, where
        // both faces must quote the same price.
        if (std::string(c.faces) == "Upgrade") {
            EXPECT_EQ(v.upgradeLabel->text(), c.price);
            EXPECT_EQ(v.progressLabel->text(), c.progress);
        }
        if (std::string(c.faces) == "UpgradeEvolve+Evolve") {
            EXPECT_EQ(v.upgradeEvolveLabel->text(), c.price) << "300 × the coefficient 1.5";
            EXPECT_EQ(v.evolveLabel->text(), c.price);
        }
    }
    // The last row left the item at level 22, past the cap of 20. The factor is 11.5 there and the
    // label shows the gain over 1, so 10.5 becomes +1050%: levels above the cap still count
    // towards profit.
    EXPECT_EQ(v.profitLabel->text(), "+1050%") << "1 + 0.5 × 21 at level 22";
}

TEST_F(UpgradeItem, StageProgressCountsWithinTheStage) {
    struct Case {
        std::vector<int> stages;
        int level;
        int done;
        int of;
    };
    // A first stage of 0 counts as starting at level 1, so {0, 10} at level 3 gives 3 - 1 = 2 of
    // 8. Below a first stage of 5 the count also starts at level 1 and runs up to that stage:
    // level 2 gives 1 of 5 - 1 - 1 = 3.
    const Case cases[] = {
        {{1, 10}, 1, 0, 8}, {{1, 10}, 8, 7, 8},  {{0, 10}, 3, 2, 8},
        {{5, 10}, 2, 1, 3}, {{1, 10}, 12, 2, 9}, // past the last stage the cap (20) is the end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        FakeUpgradeble fake("x", c.level, 20, c.stages);
        // Progress needs only the upgradable object, so this check runs without building an item
        // or opening a screen.
        const auto [done, of] = GUIUpgradebleItemButtonUpgradeTransport::Progress(fake);
        EXPECT_EQ(done, c.done);
        EXPECT_EQ(of, c.of);
    }
}

// A save from content whose cap has since been lowered sits above the cap: that is the cap too.
TEST_F(UpgradeItem, NothingIsSoldAtOrAboveTheCap) {
    FakeUpgradeble lighthouse("passage_house_lighthouse", 0, 10);
    ItemView vehicle = AddItem(pier, "Ferry1", 200.0f);
    ItemView light = AddItem(pier, "Lighthouse", -200.0f, {Kind::Lighthouse});
    ItemView crewItem = AddItem(crewScreen, "Cashier", 0.0f, {Kind::Crew});
    // The three kinds keep their level in different places, a vehicle record, a crew record and
    // the fake's own field, so each row brings a setter. Rows hold plain pointers to the locals
    // above, which therefore have to be declared first and outlive the loop.
    struct Row {
        const char* name;
        ItemView* view;
        IUpgradebleController* controller;
        PanelIds screen;
        std::function<void(int)> setLevel;
    };
    Row rows[] = {
        {"vehicle", &vehicle, &Vehicle("ferry_1"), PanelIds::PassageHousePier,
         [this](int l) { Vehicle("ferry_1").Transport.Level = l; }},
        {"crew", &crewItem, crew.get(), PanelIds::CrewScreen,
         [this](int l) { crewRecord.Level = l; }},
        {"lighthouse", &light, &lighthouse, PanelIds::PassageHousePier,
         [&lighthouse](int l) { lighthouse.level = l; }},
    };
    for (Row& r : rows) {
        const int M = r.controller->MaxLevel();
        // One level below the cap must sell exactly once, the cap itself must sell nothing, and M
        // + 2 stands for a save above a lowered cap. With the lighthouse's cap of 10 that means
        // levels 9, 10 and 12.
        for (int level : {M - 1, M, M + 2}) {
            SCOPED_TRACE(testing::Message() << r.name << " level " << level << " cap " << M);
            Open(r.screen);
            r.setLevel(level);
            Money().SetMoney(1e9);
            r.view->item->Initialize(r.controller);
            EXPECT_EQ(r.view->Faces(), level < M ? "Upgrade" : "Max");
            // Read before the tap, because a successful purchase moves the item on to another
            // level and the button may then quote something else. At or above the cap the value
            // goes unused, since the balance must stay at 1e9.
            const double price = r.view->upgrade->UpgradePrice();
            Tap(*r.view);
            EXPECT_EQ(r.controller->CurrentLevel(), level < M ? M : level);
            EXPECT_DOUBLE_EQ(Money().Money(), level < M ? 1e9 - price : 1e9);
            if (level < M) continue;
            // No purchase path charges at the cap, shown or not.
            for (IGUIUpgradebleItemButton* b : r.view->Purchases()) b->SimulateClick();
            // Several frames pass before the second check so that a purchase finishing later than
            // the click would be noticed too.
            game->Frames(4);
            EXPECT_EQ(r.controller->CurrentLevel(), level);
            EXPECT_DOUBLE_EQ(Money().Money(), 1e9);
        }
    }
}

// The lighthouse screen re-initialises its item on every level-up; the click must still charge
// what the face showed, not the next level's price.
TEST_F(UpgradeItem, ClickChargesTheShownPriceWhateverTheListenersDo) {
    FakeUpgradeble lighthouse("passage_house_lighthouse", 2, 10);
    // Each row supplies three steps: prepare sets the level and returns the controller to bind,
    // listen hooks a callback to that controller's level-up event, and shown reads the price from
    // the face about to be tapped. The loop can then treat vehicles, crew and the lighthouse
    // alike.
    struct Case {
        const char* name;
        Kind kind;
        PanelIds screen;
        int continentLevel;
        std::function<IUpgradebleController*(ItemWorld&, FakeUpgradeble&)> prepare;
        std::function<void(ItemWorld&, FakeUpgradeble&, std::function<void()>)> listen;
        std::function<double(const ItemView&)> shown;
    };
    auto vehicleAt = [](const char* id, int level) {
        return [id, level](ItemWorld& w, FakeUpgradeble&) -> IUpgradebleController* {
            w.Vehicle(id).Transport.Level = level;
            return &w.Vehicle(id);
        };
    };
    // The level-up events have different signatures: the vehicle and the fake pass themselves, the
    // crew passes nothing. These wrappers drop the argument so the loop can hand every kind the
    // same plain callback. The key "reinit" is what the clean-up removes by.
    auto listenVehicle = [](const char* id) {
        return [id](ItemWorld& w, FakeUpgradeble&, std::function<void()> f) {
            w.Vehicle(id).OnUpgraded.Add(&w, "reinit",
                                         [f](TransportDataController* const&) { f(); });
        };
    };
    auto crewAt = [](int level) {
        return [level](ItemWorld& w, FakeUpgradeble&) -> IUpgradebleController* {
            w.crewRecord.Level = level;
            return w.crew.get();
        };
    };
    auto listenCrew = [](ItemWorld& w, FakeUpgradeble&, std::function<void()> f) {
        w.crew->OnUpgraded.Add(&w, "reinit", [f] { f(); });
    };
    auto upgradePrice = [](const ItemView& v) { return v.upgrade->UpgradePrice(); };
    // The vehicle row at level 8 is the sharpest one: its upgrade leads to level 9, an evolve
    // step, where the coefficient of 2 applies. A price read again after the level-up would differ
    // from the one the player tapped.
    const Case cases[] = {
        {"vehicle buy", Kind::Transport, PanelIds::PassageHousePier, 2, vehicleAt("ferry_2", 0),
         listenVehicle("ferry_2"), [](const ItemView& v) { return v.buy->Price(); }},
        {"vehicle upgrade before an evolve step", Kind::Transport, PanelIds::PassageHousePier, 1,
         vehicleAt("ferry_1", 8), listenVehicle("ferry_1"), upgradePrice},
        {"vehicle evolve for money", Kind::Transport, PanelIds::PassageHousePier, 1,
         vehicleAt("ferry_1", 9), listenVehicle("ferry_1"),
         [](const ItemView& v) { return v.evolve->ShownPrice(); }},
        {"crew hire", Kind::Crew, PanelIds::CrewScreen, 1, crewAt(0), listenCrew,
         [](const ItemView& v) { return v.buy->Price(); }},
        {"crew upgrade", Kind::Crew, PanelIds::CrewScreen, 1, crewAt(3), listenCrew, upgradePrice},
        {"lighthouse upgrade", Kind::Lighthouse, PanelIds::PassageHousePier, 1,
         [](ItemWorld&, FakeUpgradeble& f) -> IUpgradebleController* { return &f; },
         [](ItemWorld& w, FakeUpgradeble& f, std::function<void()> cb) {
             f.OnUpgraded.Add(&w, "reinit", [cb](FakeUpgradeble* const&) { cb(); });
         },
         upgradePrice},
    };
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set anew for each row, since the vehicle evolve row changes the coefficient and would
        // otherwise alter the prices of the rows after it.
        Prefs::SetDynamicImprovePriceCoef(2.0f);
        LevelTo(c.continentLevel);
        platform::GameObject* screen = c.screen == PanelIds::CrewScreen ? crewScreen : pier;
        ItemView v = AddItem(screen, ("Row" + std::to_string(row++)).c_str(), 0.0f, {c.kind});
        // Shown on evolve steps too, so a re-initialisation would reprice it.
        v.upgrade->_disableIfEvolve = false;
        IUpgradebleController* controller = c.prepare(*this, lighthouse);
        Open(c.screen);
        v.item->Initialize(controller);
        // Subscribed after the first Initialize, so the callback only runs from the tap. It
        // rebinds the item in the middle of its own purchase, while the click is still being
        // handled. Item and controller are captured by value because the lambda outlives this
        // statement.
        c.listen(*this, lighthouse, [item = v.item, controller] { item->Initialize(controller); });
        Money().SetMoney(1e7);
        // Both values are taken before the tap. Afterwards the listener has already rebound the
        // item to the next level, so the face could no longer tell what the player was shown.
        const double shown = c.shown(v);
        const int level = controller->CurrentLevel();
        Tap(v);
        EXPECT_EQ(controller->CurrentLevel(), level + 1);
        EXPECT_DOUBLE_EQ(Money().Money(), 1e7 - shown);
        // Only one of these events was subscribed in this row, but clearing all four spares the
        // loop from tracking which. It has to happen before the item is destroyed, because the
        // callback holds a raw pointer to it and the controllers live on into the next rows.
        Vehicle("ferry_1").OnUpgraded.Remove(this, "reinit");
        Vehicle("ferry_2").OnUpgraded.Remove(this, "reinit");
        crew->OnUpgraded.Remove(this, "reinit");
        lighthouse.OnUpgraded.Remove(this, "reinit");
        platform::GameObject::Destroy(&v.item->gameObject());
        game->Frames(1);
    }
}

TEST_F(UpgradeItem, EvolveChargesPriceTimesCoefficientAndMovesIt) {
    struct Case {
        const char* name;
        bool throughUpgradeFace;
        float coefficient;
        double charged;
        float after;
    };
    // The charge uses the coefficient as it was before the purchase; only then does it move. The
    // evolve face multiplies it by 1.3 and the upgrade face by 0.85, kept within 1 to 3. So 2.5
    // charges 300 × 2.5 = 750 and then 3.25 becomes 3, while 1 × 0.85 is raised back to 1.
    const Case cases[] = {
        {"evolve face", false, 1.0f, 300.0, 1.0f * 1.3f},
        {"evolve face, clamped at the top", false, 2.5f, 750.0, 3.0f},
        {"upgrade face", true, 2.0f, 600.0, 2.0f * 0.85f},
        {"upgrade face, clamped at the bottom", true, 1.0f, 300.0, 1.0f},
    };
    ItemView v = AddItem(pier, "Ferry1", 0.0f, {Kind::Transport, true, false});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::SetDynamicImprovePriceCoef(c.coefficient);
        Vehicle("ferry_1").Transport.Level = 9;
        // The screen is opened again for every row because the evolve of the row before ended on
        // Main.
        Open(PanelIds::PassageHousePier);
        v.item->Initialize(&Vehicle("ferry_1"), &Passage());
        Money().SetMoney(1000.0);
        // At level 9 both faces are on show and both lead to level 10. They differ in how the
        // coefficient moves afterwards, so the row has to choose which of the two is clicked.
        if (c.throughUpgradeFace)
            v.upgradeEvolve->SimulateClick();
        else
            Tap(v);
        game->Frames(2);
        EXPECT_EQ(Vehicle("ferry_1").Transport.Level, 10);
        EXPECT_DOUBLE_EQ(Money().Money(), 1000.0 - c.charged);
        EXPECT_FLOAT_EQ(Prefs::GetDynamicImprovePriceCoef(), c.after);
        EXPECT_EQ(Panel(ui), Modules::UI::ToInt(PanelIds::Main)) << "an evolve closes the house";
    }
}

TEST_F(UpgradeItem, CrewEvolveLeavesTheCoefficientAndTheScreen) {
    ItemView v = AddItem(crewScreen, "Cashier", 0.0f, {Kind::Crew});
    Prefs::SetDynamicImprovePriceCoef(2.0f);
    crewRecord.Level = 10;
    Open(PanelIds::CrewScreen);
    v.item->Initialize(crew.get());
    ASSERT_EQ(v.Faces(), "Evolve");
    // The coefficient still scales a crew evolve's price, here by 2; what the crew does not do is
    // move it afterwards. The last checks hold both halves of that rule.
    const double price = crew->Price() * 2.0;
    EXPECT_DOUBLE_EQ(v.evolve->ShownPrice(), price);
    // The balance equals the price to the cent, so this also pins that an exact amount is enough
    // and leaves 0.
    Money().SetMoney(price);
    Tap(v);
    game->Frames(2);
    EXPECT_EQ(crewRecord.Level, 11);
    EXPECT_DOUBLE_EQ(Money().Money(), 0.0);
    EXPECT_FLOAT_EQ(Prefs::GetDynamicImprovePriceCoef(), 2.0f);
    EXPECT_EQ(Panel(ui), Modules::UI::ToInt(PanelIds::CrewScreen));
}

TEST_F(UpgradeItem, PurchaseFollowUpKeepsOrLeavesTheScreen) {
    struct Case {
        const char* name;
        Kind kind;
        PanelIds screen;
        PanelIds after;
    };
    const Case cases[] = {
        {"vehicle bought", Kind::Transport, PanelIds::PassageHousePier, PanelIds::Main},
        {"crew hired", Kind::Crew, PanelIds::CrewScreen, PanelIds::CrewScreen},
    };
    // ferry_2 is locked below continent level 2, and a locked vehicle would not show the Buy face
    // the loop asserts.
    LevelTo(2);
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::GameObject* screen = c.kind == Kind::Crew ? crewScreen : pier;
        ItemView v = AddItem(screen, ("Row" + std::to_string(row++)).c_str(), 0.0f, {c.kind});
        // The two branches have different pointer types. Casting one to the common interface lets
        // the other convert implicitly, which the conditional operator needs.
        IUpgradebleController* controller = c.kind == Kind::Crew
                                                ? static_cast<IUpgradebleController*>(crew.get())
                                                : &Vehicle("ferry_2");
        Open(c.screen);
        v.item->Initialize(controller);
        ASSERT_EQ(v.Faces(), "Buy");
        // One unit short must be refused, and then exactly the price must be accepted and leave 0.
        // Both taps hit the same item without a new Initialize, so the refused tap may not leave
        // it unusable.
        Money().SetMoney(v.buy->Price() - 1.0);
        Tap(v);
        EXPECT_EQ(controller->CurrentLevel(), 0) << "too little money changes nothing";
        Money().SetMoney(v.buy->Price());
        Tap(v);
        game->Frames(2);
        EXPECT_EQ(controller->CurrentLevel(), 1);
        EXPECT_DOUBLE_EQ(Money().Money(), 0.0);
        EXPECT_EQ(Panel(ui), Modules::UI::ToInt(c.after));
    }
}

// Four evolve-ready objects of one passage ask in turn; the first three get the video face.
TEST_F(UpgradeItem, ThreeEvolveSlotsPerPassage) {
    struct Case {
        VideoOutcome outcome;
        bool levelled;
    };
    const Case cases[] = {{VideoOutcome::Fail, false}, {VideoOutcome::Grant, true}};
    // Makes the item names differ between the two rounds: a0 to d0, then a1 to d1.
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.outcome));
        // The slots are stored in this save, as the check at the end of the round reads back.
        // Without the delete, the second round would start with a, b and c already holding them.
        Quavelo::Save::Serializer::Delete("passage_1");
        Prefs::SetDynamicImprovePriceCoef(1.0f);
        std::vector<std::unique_ptr<FakeUpgradeble>> objects;
        std::vector<ItemView> views;
        for (const char* id : {"a", "b", "c", "d"}) {
            // Stages {1, 2} make level 1 the step right before a stage, so each object is ready to
            // evolve from the start. The unique_ptr keeps an object's address fixed while the
            // vector grows, which matters because items are bound to raw pointers.
            objects.push_back(std::make_unique<FakeUpgradeble>(id, 1, 10, std::vector<int>{1, 2}));
            views.push_back(AddItem(pier, (std::string(id) + std::to_string(round)).c_str(),
                                    -450.0f + 300.0f * static_cast<float>(views.size()),
                                    {Kind::Lighthouse, false, true}));
        }
        ++round;
        Open(PanelIds::PassageHousePier);
        // The order of these calls decides who gets a slot: a, b and c take the three, and d finds
        // none left and falls back to the money face.
        for (std::size_t i = 0; i < 4; ++i) views[i].item->Initialize(objects[i].get(), &Passage());
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(views[i].Faces(), "Evolve") << i;
            EXPECT_EQ(views[i].evolve->ShowsAdsButton(), i < 3) << i;
            EXPECT_EQ(views[i].videoRoot->activeSelf(), i < 3) << i;
            EXPECT_EQ(views[i].softRoot->activeSelf(), i >= 3) << i;
        }
        EXPECT_EQ(views[3].evolveLabel->text(), "$600.00") << "the fourth shows the money price";
        // With no money at all, only the video can pay for the level that follows.
        Money().SetMoney(0.0);
        AdvertisingManager::SetOutcome(c.outcome);
        Tap(views[0]);
        game->Frames(6);
        EXPECT_EQ(objects[0]->level, c.levelled ? 2 : 1);
        EXPECT_DOUBLE_EQ(Money().Money(), 0.0) << "a video evolve costs nothing";
        // An evolve paid by video moves the coefficient just as a paid one does, 1 × 1.3. A failed
        // video leaves it alone.
        EXPECT_FLOAT_EQ(Prefs::GetDynamicImprovePriceCoef(), c.levelled ? 1.3f : 1.0f);
        // A granted evolve frees its slot for the next object to ask.
        Open(PanelIds::PassageHousePier);
        // Initialize makes d ask again. After a grant a has given up its slot, so d gets the video
        // face; after a failure a still holds it and d is refused once more.
        views[3].item->Initialize(objects[3].get(), &Passage());
        EXPECT_EQ(views[3].evolve->ShowsAdsButton(), c.levelled);
        auto saved = Quavelo::Save::Serializer::Load<Quavelo::PassageImproveData>("passage_1");
        ASSERT_NE(saved, nullptr);
        // The list keeps the order of asking: when a leaves, b and c move up and d joins at the
        // end.
        const std::vector<std::string> expected = c.levelled
                                                      ? std::vector<std::string>{"b", "c", "d"}
                                                      : std::vector<std::string>{"a", "b", "c"};
        EXPECT_EQ(*saved->Objects, expected);
        for (ItemView& v : views) platform::GameObject::Destroy(&v.item->gameObject());
        game->Frames(1);
    }
}

// A video grant that arrives after its target went away levels nothing and charges nothing.
TEST_F(UpgradeItem, LateEvolveVideoIsDropped) {
    // act runs between the tap that starts the video and the frames in which its result arrives,
    // so each row pulls the target away at the one moment that matters.
    struct Case {
        const char* name;
        std::function<void(ItemWorld&, ItemView&)> act;
    };
    const Case cases[] = {
        {"item rebound",
         [](ItemWorld& w, ItemView& v) {
             v.item->Initialize(&w.Vehicle("ferry_2"), &w.Passage());
         }},
        {"level moved on",
         [](ItemWorld& w, ItemView&) { w.Vehicle("ferry_1").Transport.Level = 10; }},
        {"item destroyed",
         [](ItemWorld&, ItemView& v) { platform::GameObject::Destroy(&v.item->gameObject()); }},
        {"continent reset", [](ItemWorld& w, ItemView&) { w.ResetContinent(); }},
    };
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Quavelo::Save::Serializer::Delete("passage_1");
        Prefs::SetDynamicImprovePriceCoef(1.0f);
        ItemView v = AddItem(pier, ("Row" + std::to_string(row++)).c_str(), 0.0f,
                             {Kind::Transport, false, true});
        Vehicle("ferry_1").Transport.Level = 9;
        // A level of its own for ferry_2 shows whether a grant lands on the vehicle the item was
        // rebound to: it would read 4 instead of 3.
        Vehicle("ferry_2").Transport.Level = 3;
        Open(PanelIds::PassageHousePier);
        v.item->Initialize(&Vehicle("ferry_1"), &Passage());
        ASSERT_TRUE(v.evolve->ShowsAdsButton());
        Money().SetMoney(0.0);
        Tap(v);
        const std::string name = c.name;
        // The "level moved on" row raises the level to 10 itself, so 10 is its unchanged value; a
        // grant applied on top would give 11.
        const int before = name == "level moved on" ? 10 : 9;
        c.act(*this, v);
        game->Frames(8);
        // The reset replaces the records, so ferry_1 is looked up again and starts at level 1.
        // Level 2 would mean the old grant reached the new record.
        if (name == "continent reset") {
            EXPECT_EQ(Vehicle("ferry_1").Transport.Level, 1) << "the fresh record";
        } else {
            EXPECT_EQ(Vehicle("ferry_1").Transport.Level, before);
            EXPECT_EQ(Vehicle("ferry_2").Transport.Level, 3);
        }
        EXPECT_DOUBLE_EQ(Money().Money(), 0.0);
        EXPECT_FLOAT_EQ(Prefs::GetDynamicImprovePriceCoef(), 1.0f);
        // In the destroyed row the item is already gone, and v.item would be a dangling pointer
        // here. The reset row is left out as well.
        if (name != "item destroyed" && name != "continent reset")
            platform::GameObject::Destroy(&v.item->gameObject());
        game->Frames(1);
    }
}

// Opening and closing a screen, or re-initialising its items, never piles up money listeners,
// and a face shown again reflects the balance it missed while hidden.
TEST_F(UpgradeItem, MoneyListenersLiveOnlyWhileAFaceShows) {
    ItemView v = AddItem(pier, "Ferry1", 0.0f);
    Vehicle("ferry_1").Transport.Level = 3;
    Open(PanelIds::PassageHousePier);
    Open(PanelIds::Main);
    v.item->Initialize(&Vehicle("ferry_1"), &Passage());
    // The baseline is taken with the item bound but its screen closed. Other parts of the game may
    // listen to money too, so the loop compares against this count rather than against 0.
    const std::size_t closed = Money().OnMoneyAmountChanged.Count();
    // Repeating the cycle exposes a listener that is left behind once per opening or once per
    // rebind, since the count would climb above closed + 1 and not return to the baseline.
    for (int i = 0; i < 3; ++i) {
        Open(PanelIds::PassageHousePier);
        v.item->Initialize(&Vehicle("ferry_1"), &Passage());
        v.item->Initialize(&Vehicle("ferry_2"), &Passage());
        v.item->Initialize(&Vehicle("ferry_1"), &Passage());
        EXPECT_EQ(Money().OnMoneyAmountChanged.Count(), closed + 1) << "one face listens";
        Open(PanelIds::Main);
        EXPECT_EQ(Money().OnMoneyAmountChanged.Count(), closed);
    }
    auto* button = v.upgrade->gameObject().GetComponent<platform::ui::Button>();
    Open(PanelIds::PassageHousePier);
    Money().SetMoney(0.0);
    EXPECT_FALSE(button->interactable());
    Open(PanelIds::Main);
    // The change happens while the face is hidden and has no listener, and no Initialize follows.
    // The button can only become usable again if showing the face reads the balance afresh.
    Money().SetMoney(1e6);
    Open(PanelIds::PassageHousePier);
    EXPECT_TRUE(button->interactable()) << "the balance that changed while hidden";
}

// The reusable item layouts other screens place in their slots: built through the prefab
// factories, each shows exactly one face, with the labels the buttons write.
TEST_F(UpgradeItem, ItemLayoutsShowOneFaceAtATime) {
    // The layouts name their components in JSON, so the types have to be registered before Build
    // meets them.
    Quavelo::RegisterUpgradeItemComponentTypes();
    struct Case {
        const char* layout;
        int level;
        const char* face;
        const char* labelPath;
        const char* label;
    };
    // The continent is not raised here, so ferry_2 is still locked at level 0. The same vehicle at
    // level 3 shows Upgrade: the lock only concerns a vehicle that has not been bought yet.
    const Case cases[] = {
        {"TransportItem", 0, "Locked", "Faces/Locked/Level", "LVL 2"},
        {"TransportItem", 3, "Upgrade", "Faces/Upgrade/Progress", "2/8"},
        {"TransportItem", 9, "Evolve", nullptr, nullptr},
        {"TransportItem", 20, "Max", "Faces/Max/Caption", "MAX"},
        {"LighthouseItem", 3, "Upgrade", "Faces/Upgrade/Price", "$200.00"},
    };
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.layout << " level " << c.level);
        const std::string file =
            std::string(QUAVELO_SOURCE_CONTENT_DIR) + "/ui/items/" + c.layout + ".json";
        std::ifstream in(file);
        ASSERT_TRUE(in.good()) << file;
        auto* root =
            platform::GameObject::Create("Layout" + std::to_string(row++), pier->transform());
        platform::ui::Prefabs::Build(*root, nlohmann::json::parse(in), file);
        auto* item = root->GetComponent<GUIUpgradebleItem>();
        ASSERT_NE(item, nullptr);
        Open(PanelIds::PassageHousePier);
        Vehicle("ferry_2").Transport.Level = c.level;
        item->Initialize(&Vehicle("ferry_2"), &Passage());
        std::string shown;
        // Passing true includes inactive children, and the activeSelf test then picks the ones on
        // show. Names are joined with a plus sign, so a second visible face would turn "Upgrade"
        // into something like "Upgrade+Evolve" and fail the comparison.
        for (auto* b : root->GetComponentsInChildren<GUIUpgradebleItemButtonBase>(true))
            if (b->gameObject().activeSelf())
                shown += (shown.empty() ? "" : "+") + b->gameObject().name();
        EXPECT_EQ(shown, c.face);
        if (c.labelPath != nullptr) {
            platform::GameObject* node = root;
            std::string path = c.labelPath;
            // Walks the path one name at a time. When no slash is left, find returns npos and min
            // cuts it to the length, so the last part is handled like the others. For
            // "Faces/Max/Caption" start goes 0, 6, 10 and then 18, past the size of 17, which ends
            // the loop.
            for (std::size_t start = 0; start <= path.size();) {
                const std::size_t end = std::min(path.find('/', start), path.size());
                const std::string part = path.substr(start, end - start);
                platform::GameObject* next = nullptr;
                for (platform::Transform* child : node->transform().children())
                    if (child->gameObject().name() == part) next = &child->gameObject();
                ASSERT_NE(next, nullptr) << part;
                node = next;
                start = end + 1;
            }
            EXPECT_EQ(node->GetComponent<platform::ui::Text>()->text(), c.label);
        }
        platform::GameObject::Destroy(root);
        game->Frames(1);
    }
}

// A click performed from code (the tutorial's hook) on a face that is not on show buys nothing.
TEST_F(UpgradeItem, HiddenFacesSellNothingFromCode) {
    struct Case {
        const char* name;
        int level;
        // A plain function pointer is enough because the lambdas capture nothing. They spell out
        // the return type since buy, evolve and upgrade are different classes and must all come
        // back as the common button interface.
        IGUIUpgradebleItemButton* (*face)(const ItemView&);
    };
    const Case cases[] = {
        {"buy below the unlock level", 0,
         [](const ItemView& v) -> IGUIUpgradebleItemButton* { return v.buy; }},
        {"evolve on a plain level", 5,
         [](const ItemView& v) -> IGUIUpgradebleItemButton* { return v.evolve; }},
        {"plain upgrade on an evolve step", 9,
         [](const ItemView& v) -> IGUIUpgradebleItemButton* { return v.upgrade; }},
    };
    ItemView v = AddItem(pier, "Ferry2", 0.0f);
    Open(PanelIds::PassageHousePier);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vehicle("ferry_2").Transport.Level = c.level;
        v.item->Initialize(&Vehicle("ferry_2"), &Passage());
        // Plenty of money, so that a refusal can only come from the face being hidden and not from
        // the price.
        Money().SetMoney(1e6);
        c.face(v)->SimulateClick();
        game->Frames(2);
        EXPECT_EQ(Vehicle("ferry_2").Transport.Level, c.level);
        EXPECT_DOUBLE_EQ(Money().Money(), 1e6);
    }
}

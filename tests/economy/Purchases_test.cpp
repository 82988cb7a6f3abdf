// The item purchase functions against the item faces that call them: the same step taken by a
// tap and by the function (as the sim's bot takes it) leaves the same balance, level and evolve
// coefficient; a stale shown price is refused and redrawn; nothing is sold at or past the cap.
#include "economy/Purchases.h"
#include "passages/ItemWorld.h"
#include "platform/log.h"

#include <functional>
#include <string>

using itemtest::FakeUpgradeble;
using itemtest::ItemOptions;
using itemtest::ItemView;
using itemtest::ItemWorld;
using itemtest::Kind;
using Prefs = Modules::Saves::Saves;
using Modules::UI::PanelIds;
using Purchases::ItemFace;

namespace {

// How a row presses its item: Tap goes through the item view as a player would, and
// UpgradeEvolveFace clicks the evolve button that sits on the upgrade face. The second needs an
// item built with that button, which is why the item options are derived from this value.
enum class Via { Tap, UpgradeEvolveFace };

// A copy of everything a step may change, taken right after it. The button's result has to survive
// the reset that precedes the function's run.
struct Outcome {
    double money;
    int level;
    float coefficient;
};

// Large enough to pay for each step in the tables, so no refusal comes from a lack of money.
constexpr double START_MONEY = 1e7;
// Differs from 1 so that a charge with the coefficient and one without it cannot be confused.
constexpr float START_COEFFICIENT = 2.0f;

} // namespace

class PurchasesWorld : public ItemWorld {
public:
    ContinentComponent& Continent() { return game->Continent(); }
    // Marks both the passage and the house of the given vehicle as bought. It returns void because
    // ASSERT_NE needs that, and a failure there leaves only this helper, not the test that called
    // it.
    void OwnVehicleHouse(const char* vehicleId) {
        Passage().Passage().IsBought = true;
        const auto* house = Purchases::HouseOfTransport(Passage(), vehicleId);
        ASSERT_NE(house, nullptr);
        house->Record->IsBought = true;
    }
};

using PurchasesTest = PurchasesWorld;

// ferry_1: stages at 1 and 10; ferry_2 unlocks at continent level 2. The crew evolves every 10
// levels. The lighthouse is a stand-in with stages at 1 and 3.
TEST_F(PurchasesTest, ButtonAndFunctionAgreeOnMoneyLevelAndCoefficient) {
    // Shared by all the lighthouse rows. Each row's `prepare` sets its level again, so nothing
    // carries over from the row before.
    FakeUpgradeble lighthouse("passage_house_lighthouse", 1, 10, {1, 3});
    struct Case {
        const char* name;
        Kind kind;
        int continentLevel;
        // Called twice for each row, once before the button and once before the function, so it
        // has to set the level outright and not step it.
        std::function<IUpgradebleController*(PurchasesWorld&, FakeUpgradeble&)> prepare;
        Via via;
        // The step as the bot and tests take it.
        std::function<bool(PurchasesWorld&, IUpgradebleController&)> function;
        bool evolveStep;   // charged Price × coefficient
        float coefficient; // afterwards, from START_COEFFICIENT
    };
    // A vehicle evolves on the step that reaches a stage start. Level 9 of ferry_1 is therefore an
    // evolve step into 10, level 5 is a plain upgrade, and level 0 is the purchase itself.
    auto vehicleAt = [](const char* id, int level) {
        return [id, level](PurchasesWorld& w, FakeUpgradeble&) -> IUpgradebleController* {
            w.OwnVehicleHouse(id);
            w.Vehicle(id).Transport.Level = level;
            return &w.Vehicle(id);
        };
    };
    // Crew evolves on the step that leaves a multiple of ten, so the evolve rows start at 10 and
    // not at 9. Level 0 stands for a member not hired yet.
    auto crewAt = [](int level) {
        return [level](PurchasesWorld& w, FakeUpgradeble&) -> IUpgradebleController* {
            w.crewRecord.Level = level;
            return w.crew.get();
        };
    };
    // With stages at 1 and 3, level 1 gives a plain step to 2, and level 2 gives an evolve step to
    // 3.
    auto lighthouseAt = [](int level) {
        return [level](PurchasesWorld&, FakeUpgradeble& f) -> IUpgradebleController* {
            f.level = level;
            return &f;
        };
    };
    // The cast is to a reference, so a row that pairs this with the wrong kind of controller
    // throws instead of passing on a null.
    auto transport = [](ItemFace evolveFace) {
        return [evolveFace](PurchasesWorld& w, IUpgradebleController& c) {
            return Purchases::UpgradeTransport(
                w.Continent(), w.Passage(), dynamic_cast<TransportDataController&>(c), evolveFace);
        };
    };
    auto crewMember = [](ItemFace evolveFace) {
        return [evolveFace](PurchasesWorld& w, IUpgradebleController& c) {
            return Purchases::UpgradeCrewMember(
                w.Continent(), dynamic_cast<CrewMemberDataController&>(c), evolveFace);
        };
    };
    // The price is asked for in the same call that spends it, so it always matches the current
    // coefficient and the step is not refused as stale.
    auto item = [](ItemFace face) {
        return [face](PurchasesWorld& w, IUpgradebleController& c) {
            return Purchases::TakeItemStep(w.Continent(), c, face,
                                           Purchases::ItemStepPrice(c, face));
        };
    };
    // From 2.0, an evolve face of a vehicle or lighthouse raises the coefficient to 2.6.
    const float up = START_COEFFICIENT * 1.3f;
    // An evolve step taken from the upgrade face lowers it to 1.7, for crew as well.
    const float down = START_COEFFICIENT * 0.85f;
    // Plain steps leave the coefficient alone, and so does the crew's own evolve face, although
    // that step is charged with it.
    const float same = START_COEFFICIENT;
    const Case cases[] = {
        {"vehicle buy", Kind::Transport, 2, vehicleAt("ferry_2", 0), Via::Tap,
         transport(ItemFace::Evolve), false, same},
        {"vehicle upgrade", Kind::Transport, 1, vehicleAt("ferry_1", 5), Via::Tap,
         transport(ItemFace::Evolve), false, same},
        {"vehicle evolve face", Kind::Transport, 1, vehicleAt("ferry_1", 9), Via::Tap,
         transport(ItemFace::Evolve), true, up},
        {"vehicle upgrade face on an evolve step", Kind::Transport, 1, vehicleAt("ferry_1", 9),
         Via::UpgradeEvolveFace, transport(ItemFace::Upgrade), true, down},
        {"crew hire", Kind::Crew, 1, crewAt(0), Via::Tap, crewMember(ItemFace::EvolveCrew), false,
         same},
        {"crew upgrade", Kind::Crew, 1, crewAt(3), Via::Tap, crewMember(ItemFace::EvolveCrew),
         false, same},
        {"crew evolve face", Kind::Crew, 1, crewAt(10), Via::Tap, crewMember(ItemFace::EvolveCrew),
         true, same},
        {"crew upgrade face on an evolve step", Kind::Crew, 1, crewAt(10), Via::UpgradeEvolveFace,
         crewMember(ItemFace::Upgrade), true, down},
        {"lighthouse upgrade", Kind::Lighthouse, 1, lighthouseAt(1), Via::Tap,
         item(ItemFace::Upgrade), false, same},
        {"lighthouse evolve face", Kind::Lighthouse, 1, lighthouseAt(2), Via::Tap,
         item(ItemFace::Evolve), true, up},
        {"lighthouse upgrade face on an evolve step", Kind::Lighthouse, 1, lighthouseAt(2),
         Via::UpgradeEvolveFace, item(ItemFace::Upgrade), true, down},
    };
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelTo(c.continentLevel);
        const PanelIds screenId =
            c.kind == Kind::Crew ? PanelIds::CrewScreen : PanelIds::PassageHousePier;
        // The item has to sit on the screen that is opened for it below, the crew screen for crew
        // and the pier for the rest.
        platform::GameObject* screen = c.kind == Kind::Crew ? crewScreen : pier;
        ItemOptions options{c.kind, c.via == Via::UpgradeEvolveFace, false};
        ItemView v = AddItem(screen, ("Row" + std::to_string(row++)).c_str(), 0.0f, options);

        // Puts coefficient, money and level back to the same starting point, so that the button's
        // run and the function's run can be compared.
        auto start = [&]() -> IUpgradebleController* {
            Prefs::SetDynamicImprovePriceCoef(START_COEFFICIENT);
            Money().SetMoney(START_MONEY);
            return c.prepare(*this, lighthouse);
        };
        auto outcome = [&](const IUpgradebleController& controller) {
            return Outcome{Money().Money(), controller.CurrentLevel(),
                           Prefs::GetDynamicImprovePriceCoef()};
        };

        IUpgradebleController* controller = start();
        const int level = controller->CurrentLevel();
        // Worked out before the press, because afterwards the controller quotes its next step. An
        // evolve step with a price of 100 is charged 200 at the starting coefficient, a plain one
        // 100.
        const double charge = controller->Price() * (c.evolveStep ? START_COEFFICIENT : 1.0);
        Open(screenId);
        // Binding comes after the level and coefficient are set, so the face shows the price that
        // the tap will be checked against.
        v.item->Initialize(controller);
        if (c.via == Via::Tap) {
            Tap(v);
        } else {
            // A simulated click on a hidden button would say nothing about what a player can do,
            // so the button has to be on offer first.
            ASSERT_TRUE(v.upgradeEvolve->gameObject().activeSelf());
            v.upgradeEvolve->SimulateClick();
        }
        game->Frames(2);
        const Outcome byButton = outcome(*controller);

        // The same controller goes back to the start, and this time the step is taken without
        // touching the face.
        controller = start();
        ASSERT_TRUE(c.function(*this, *controller));
        const Outcome byFunction = outcome(*controller);

        EXPECT_EQ(byButton.level, level + 1);
        // The balance is compared with a computed charge here, so rounding in the last digits is
        // allowed. The two runs are compared exactly below, since they should do the same
        // arithmetic.
        EXPECT_DOUBLE_EQ(byButton.money, START_MONEY - charge);
        EXPECT_FLOAT_EQ(byButton.coefficient, c.coefficient);
        EXPECT_EQ(byFunction.level, byButton.level);
        EXPECT_EQ(byFunction.money, byButton.money);
        EXPECT_EQ(byFunction.coefficient, byButton.coefficient);
        // The item goes before the next row adds its own, and the frame lets the removal finish.
        platform::GameObject::Destroy(&v.item->gameObject());
        game->Frames(1);
    }
}

// The coefficient moves behind a face's back (another item's evolve): the tap charges nothing,
// says why, and the face then shows and charges the new price.
TEST_F(PurchasesTest, StaleShownPriceIsRefusedAndRedrawn) {
    struct Case {
        const char* name;
        Kind kind;
        Via via;
        // Reads the price from the very face that will be clicked, because the two kinds of face
        // expose it differently.
        std::function<double(const ItemView&)> shown;
    };
    const Case cases[] = {
        {"vehicle evolve face", Kind::Transport, Via::Tap,
         [](const ItemView& v) { return v.evolve->ShownPrice(); }},
        {"vehicle upgrade face on an evolve step", Kind::Transport, Via::UpgradeEvolveFace,
         [](const ItemView& v) { return v.upgradeEvolve->UpgradePrice(); }},
        {"crew evolve face", Kind::Crew, Via::Tap,
         [](const ItemView& v) { return v.evolve->ShownPrice(); }},
    };
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool crewItem = c.kind == Kind::Crew;
        ItemView v = AddItem(crewItem ? crewScreen : pier, ("Row" + std::to_string(row++)).c_str(),
                             0.0f, {c.kind, c.via == Via::UpgradeEvolveFace, false});
        Prefs::SetDynamicImprovePriceCoef(2.0f);
        IUpgradebleController* controller = nullptr;
        if (crewItem) {
            crewRecord.Level = 10;
            controller = crew.get();
        } else {
            // Like the crew's level 10 above, level 9 makes the next step an evolve step, whose
            // price depends on the coefficient.
            Vehicle("ferry_1").Transport.Level = 9;
            controller = &Vehicle("ferry_1");
        }
        Open(crewItem ? PanelIds::CrewScreen : PanelIds::PassageHousePier);
        v.item->Initialize(controller);
        Money().SetMoney(START_MONEY);
        const double oldPrice = c.shown(v);
        // Changed directly in the saves after the face has drawn its price, so what the face shows
        // is now out of date.
        Prefs::SetDynamicImprovePriceCoef(2.5f);
        auto click = [&] {
            if (c.via == Via::Tap)
                Tap(v);
            else
                v.upgradeEvolve->SimulateClick();
        };
        {
            // The capture covers the first click only, so the reason has to come from the refusal
            // and not from the purchase that follows.
            platform::LogCapture log;
            click();
            EXPECT_TRUE(log.Contains("stale")) << "the refusal names its reason";
        }
        EXPECT_EQ(controller->CurrentLevel(), crewItem ? 10 : 9);
        EXPECT_EQ(Money().Money(), START_MONEY);
        const double newPrice = c.shown(v);
        // The price is proportional to the coefficient. A face that showed 400 at 2.0 has a plain
        // price of 200 and must now show 500.
        EXPECT_DOUBLE_EQ(newPrice, oldPrice / 2.0 * 2.5) << "the face shows the current price";
        // The item is not bound again in between, so this click succeeds only if the refusal
        // itself brought the face up to date.
        click();
        game->Frames(2);
        EXPECT_EQ(controller->CurrentLevel(), crewItem ? 11 : 10);
        EXPECT_DOUBLE_EQ(Money().Money(), START_MONEY - newPrice);
        platform::GameObject::Destroy(&v.item->gameObject());
        game->Frames(1);
    }
}

// An old save may sit above a cap that content has since lowered. No face sells a step there,
// and the coefficient stays where it was.
TEST_F(PurchasesTest, NothingIsSoldAtOrPastTheCap) {
    struct Case {
        int level;
        bool sells;
    };
    // With a cap of 10, level 9 still sells the last step, 10 is at the cap and 12 lies above it.
    const Case cases[] = {{9, true}, {10, false}, {12, false}};
    const ItemFace faces[] = {ItemFace::Upgrade, ItemFace::Evolve, ItemFace::EvolveCrew};
    for (const Case& c : cases) {
        for (ItemFace face : faces) {
            SCOPED_TRACE(testing::Message()
                         << "level " << c.level << " face " << static_cast<int>(face));
            // A stage starts at every level, so each step is an evolve step every face offers.
            FakeUpgradeble item("object", c.level, 10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
            Prefs::SetDynamicImprovePriceCoef(2.0f);
            Money().SetMoney(START_MONEY);
            // Asked for at the current coefficient, so a refusal at 10 or 12 comes from the cap
            // and not from a stale price.
            const double price = Purchases::ItemStepPrice(item, face);
            EXPECT_EQ(Purchases::TakeItemStep(game->Continent(), item, face, price), c.sells);
            EXPECT_EQ(item.level, c.sells ? c.level + 1 : c.level);
            EXPECT_EQ(Money().Money(), c.sells ? START_MONEY - price : START_MONEY);
            // Checked for refusals only, because a sold evolve step may move the coefficient,
            // depending on the face.
            if (!c.sells) {
                EXPECT_FLOAT_EQ(Prefs::GetDynamicImprovePriceCoef(), 2.0f);
            }
            if (face != ItemFace::Upgrade) {
                // The paid step has just raised a level 9 item to the cap, where the grant would
                // be refused, so the level is put back first.
                item.level = c.level;
                EXPECT_EQ(Purchases::GrantItemEvolve(item, face), c.sells) << "a video grant";
                EXPECT_EQ(item.level, c.sells ? c.level + 1 : c.level);
            }
        }
    }
}

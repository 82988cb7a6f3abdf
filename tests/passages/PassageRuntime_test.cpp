// The logical passage: income per second, passive payments on long frames, and the rule that a
// passage is always in exactly one income mode, live while its continent is shown.
#include "core/GameEvents.h"
#include "economy/Purchases.h"
#include "support/IdleGameHarness.h"

#include <gtest/gtest.h>

using namespace idletest;

namespace {

// Counts and sums the payments of one passage. The callback holds this object's address, which is
// also its listener key, so the object must stay in place while it listens.
struct Payments {
    int count = 0;
    double sum = 0.0;
    // Resets the figures but keeps the subscription, so a test can drop a settling payment and go
    // on listening.
    void Clear() {
        count = 0;
        sum = 0.0;
    }
    void Listen(PassageComponent& p) {
        p.OnMoneyRecieved.Add(this, "payments", [this](PassageComponent* const&, const double& m) {
            ++count;
            sum += m;
        });
    }
};

class PassageRuntime : public IdleTest {};

} // namespace

TEST_F(PassageRuntime, IncomePerSecondFollowsTheFormula) {
    IdleGame& g = StartGame();
    ContinentComponent& c = g.Continent();
    c.ContinentDataController().LvlUp();
    c.ContinentDataController().LvlUp();
    ASSERT_EQ(c.ActivePassages().size(), 2u);
    PassageComponent& first = g.Passage(0, 0);
    PassageComponent& second = g.Passage(0, 1);

    // (income 10 × capacity 2 × Σ coeff 1 + base 0) / ((duration 3 + 2) × 2)
    EXPECT_DOUBLE_EQ(first.CalculateIncomePerSecond(), 2.0);
    // Not bought: nothing, whatever its upgrades say.
    EXPECT_EQ(second.CalculateIncomePerSecond(), 0.0);
    // Set straight on the record, without a purchase, so these checks call the fresh calculation
    // and not the kept figure.
    second.Passage().IsBought = true;
    // Capacity 2.9 counts as 2.
    EXPECT_DOUBLE_EQ(second.CalculateIncomePerSecond(), 2.0);
    // A vehicle at level 3 has coefficient 1 + 0.5 × 2.
    first.TransportDataControllers()[0]->Transport.Level = 3;
    // The coefficient of 2 doubles the trip: 10 × 2 × 2 / 10 = 4.
    EXPECT_DOUBLE_EQ(first.CalculateIncomePerSecond(), 4.0);
    // Unowned slots add nothing; an owned second slot adds its coefficient.
    first.TransportDataControllers()[1]->Transport.Level = 1;
    // The coefficients add up to 2 + 1 = 3, so 10 × 2 × 3 / 10 = 6.
    EXPECT_DOUBLE_EQ(first.CalculateIncomePerSecond(), 6.0);
}

TEST_F(PassageRuntime, ALongFramePaysOnceForAllItsTime) {
    IdleGame& g = StartGame();
    // Hiding the continent puts its passages into passive mode, the one that pays by elapsed time.
    g.Continent().SetActive(false);
    Payments pay;
    pay.Listen(g.Passage(0, 0));
    g.Frames(1, 5.0); // the accumulator starts over after this payment
    pay.Clear();
    // Seven seconds at 2 per second come as a single payment of 14, with no second one for the
    // part beyond five seconds.
    g.Frames(1, 7.0);
    EXPECT_EQ(pay.count, 1);
    EXPECT_DOUBLE_EQ(pay.sum, 14.0);
    // Four seconds are short of the five-second interval. If the 7 s frame had left its extra 2 s
    // in the accumulator, this frame would reach 6 s and pay.
    g.Frames(1, 4.0);
    EXPECT_EQ(pay.count, 1);
    // Completes five seconds: 5 × 2 = 10 on top of 14 makes 24.
    g.Frames(1, 1.0);
    EXPECT_EQ(pay.count, 2);
    EXPECT_DOUBLE_EQ(pay.sum, 24.0);
}

TEST_F(PassageRuntime, UnboughtPassageEarnsNothingPassively) {
    IdleGame& g = StartGame();
    ContinentComponent& c = g.Continent();
    c.ContinentDataController().LvlUp();
    c.ContinentDataController().LvlUp();
    c.SetActive(false);
    Payments pay;
    pay.Listen(g.Passage(0, 1));
    const double before = g.Money();
    // The first passage is unbought as well, so that nothing on the continent earns and the wallet
    // can be compared as a whole.
    g.Passage(0, 0).Passage().IsBought = false;
    g.Frames(4, 5.0);
    EXPECT_EQ(pay.sum, 0.0);
    EXPECT_EQ(g.Money(), before);
}

TEST_F(PassageRuntime, AlwaysInExactlyOneIncomeMode) {
    // AtCreation means the passage component is built from a record already marked as bought; the
    // other two buy it later through Buy, with the continent shown or hidden.
    enum class Bought { AtCreation, OnScreen, OffScreen };
    struct Case {
        bool createdShown;
        Bought bought;
        bool thenShown;
    };
    // All 2 × 3 × 2 = 12 combinations, because the mode could go wrong at creation, at the
    // purchase or at the last show or hide.
    std::vector<Case> cases;
    for (bool created : {true, false})
        for (Bought b : {Bought::AtCreation, Bought::OnScreen, Bought::OffScreen})
            for (bool then : {true, false}) cases.push_back({created, b, then});

    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "created shown " << k.createdShown << ", bought "
                     << static_cast<int>(k.bought) << ", then shown " << k.thenShown);
        // Each case starts from a new save, or the levels and purchases of the case before would
        // carry over.
        FreshInstall();
        IdleGame& g = StartGame(false);
        ContinentComponent& c = g.Continent();
        c.ContinentDataController().SetMoney(1000.0);
        c.SetActive(k.createdShown);
        if (k.bought == Bought::AtCreation) {
            // The record must be in the list before the level-ups below, which reveal the second
            // passage and build its component.
            auto record = c.CreatePassage(*c.Settings().PassegesInContinentSettings()[1]);
            record->IsBought = true;
            c.Record().Passages->push_back(record);
        }
        c.ContinentDataController().LvlUp();
        c.ContinentDataController().LvlUp();
        ASSERT_EQ(c.ActivePassages().size(), 2u);
        PassageComponent& p = g.Passage(0, 1);
        // The mode follows the continent at every step, not only after a show or hide.
        auto oneMode = [&] {
            // Both flags are compared with the continent, which rules out running in both modes as
            // well as in neither.
            EXPECT_EQ(p.IsActive(), c.IsActive());
            EXPECT_EQ(p.IsPassiveRunning(), !c.IsActive());
        };
        oneMode();
        if (k.bought != Bought::AtCreation) {
            // Shows or hides the continent before the purchase, so that Buy itself has to leave
            // the passage in the right mode.
            c.SetActive(k.bought == Bought::OnScreen);
            ASSERT_TRUE(p.Buy());
            oneMode();
        }
        c.SetActive(k.thenShown);
        // In passive mode this frame pays and empties the accumulator, so the 5 s frame further
        // down yields exactly one payment.
        g.Frames(1, 5.0); // settle the accumulator

        Payments pay;
        pay.Listen(p);
        // Stands in for the income of a live trip: a shown passage passes the 10 on to its
        // listeners, a hidden one ignores it.
        GameEvents::OnPassageMoneyRecieved.Raise("passage_2", 10.0);
        EXPECT_EQ(pay.sum, k.thenShown ? 10.0 : 0.0);
        pay.Clear();
        g.Frames(1, 5.0);
        // The opposite check: elapsed time pays a hidden passage once and a shown one not at all.
        EXPECT_EQ(pay.count, k.thenShown ? 0 : 1);
        EXPECT_EQ(p.IsActive(), k.thenShown);
        EXPECT_EQ(p.IsPassiveRunning(), !k.thenShown);
        // The passage can outlive pay, which ends with this iteration, so the callback must go
        // first; the key is the address that Listen registered.
        p.OnMoneyRecieved.Remove(&pay, "payments");
    }
}

// The kept income figures (read by every payment and the world-map label) must equal a fresh
// computation after every kind of change the player can make.
TEST_F(PassageRuntime, KeptIncomeFollowsEveryPurchaseAndTheReset) {
    IdleGame& g = StartGame();
    ContinentComponent& c = g.Continent();
    ContinentDataController& data = c.ContinentDataController();
    data.LvlUp();
    data.LvlUp();
    data.LvlUp();
    data.LvlUp();
    // Enough for every purchase below, so that money does not stop a step.
    data.SetMoney(1e15);
    // Asks the continent for its passages on each call, so it also covers those revealed or
    // rebuilt since the last one. The comparison is exact, as both figures should come from the
    // same arithmetic.
    auto expectKept = [&](const char* after) {
        SCOPED_TRACE(after);
        for (const PassageComponent* p : c.ActivePassages())
            EXPECT_EQ(p->IncomePerSecond(), p->CalculateIncomePerSecond())
                << p->PassageSettings().PassageId();
        EXPECT_EQ(c.IncomePerSecond(), c.CalculateIncomePerSecond());
    };
    expectKept("start");
    ASSERT_GE(c.ActivePassages().size(), 2u);
    PassageComponent& second = *c.ActivePassages()[1];
    const double before = c.IncomePerSecond();
    ASSERT_TRUE(Purchases::BuyPassage(second));
    expectKept("passage bought");
    // Shows that the purchase really moved the figure; a kept value and a fresh one that both
    // stood still would also agree.
    EXPECT_GT(c.IncomePerSecond(), before);
    for (PassageComponent* p : c.ActivePassages()) {
        for (const auto& house : p->PassageHouses()) {
            // The result is not asserted: the figures have to agree whether or not the purchase
            // goes through.
            Purchases::BuyHouse(c, *p, house.Settings->Id());
            expectKept("house bought");
        }
        for (const auto& vehicle : p->TransportDataControllers()) {
            Purchases::UpgradeTransport(c, *p, *vehicle, Purchases::ItemFace::Evolve);
            expectKept("vehicle step");
        }
        for (const auto& upgrade : p->GeneralUpgradesDatas()) {
            ASSERT_TRUE(Purchases::UpgradePassageWide(c, *upgrade));
            expectKept("passage-wide step");
        }
    }
    // Kept outside the loop above, because a level-up can add to the list of passages that the
    // loop walks.
    data.LvlUp();
    expectKept("level up reveals passages");
    ASSERT_TRUE(Purchases::Reset(*g.controller, c, 1.0));
    expectKept("reset");
    // One ordinary frame, to show that per-frame work does not bring back a figure from before the
    // reset.
    g.Frames(1, 1.0 / 60.0);
    expectKept("a frame after the reset");
}

// Trip income: item prices from the factor sources, one credit per unloading, crits, and the
// credit of an open label when the scene goes away mid-unloading.
#include "transport/PassageFixture.h"

#include "core/GameEvents.h"
#include "crowds/PeopleReciever.h"
#include "transport/TransportRecieveMoneyController.h"

using passagetest::PassageFixture;

namespace {

// Compares the money credited for a passage with prices worked out again from the fixture's factor
// sources. Vehicles run trips, the fixture's ledger notes priced items and labels, and this
// listener collects the credits sent through the global passage-money event. Sources are set
// before the passage is activated, so the first priced item already sees them. The later tests end
// an unloading early, by destroying the passage or by leaving a long gap between items, and count
// the credits that result.
struct Credits {
    std::vector<std::pair<std::string, double>> calls;
    Credits() {
        // The handler captures this, so the object must stay where it was built and the destructor
        // must remove the handler under the same owner and key; the event outlives the test.
        GameEvents::OnPassageMoneyRecieved.Add(this, "test",
                                               [this](const std::string& id, double sum) {
                                                   calls.push_back({id, sum});
                                               });
    }
    ~Credits() { GameEvents::OnPassageMoneyRecieved.Remove(this, "test"); }
    double Sum() const {
        double s = 0.0;
        for (const auto& c : calls) s += c.second;
        return s;
    }
};

double Reprice(const PassageFixture& f, const TransportComponent& t) {
    const auto& s = f.sources;
    // The starting sum is narrowed to float before it widens to double. Adding in double
    // throughout could differ by more than EXPECT_DOUBLE_EQ tolerates.
    const double start = static_cast<float>(s.start + static_cast<float>(s.continentUpgrade));
    return TransportRecieveMoneyController::PriceOf(
        start, s.lighthouse, f.income->Value(), t.TransportData()->IncomeCoeffValue(), s.cashier,
        s.booster, s.balanceBooster, s.balanceMoney);
}

} // namespace

TEST(TripIncome, OneCreditPerUnloadingEqualToItsItems) {
    PassageFixture f;
    // Booster 2 and balance booster 0.5 multiply to 1, so leaving out one of them would halve or
    // double the price.
    f.sources.lighthouse = 1.5;
    f.sources.cashier = 1.25f;
    f.sources.booster = 2.0;
    f.sources.balanceMoney = 3.0;
    f.sources.balanceBooster = 0.5;
    Credits credits;
    f.Activate();
    TransportComponent* t = f.AddVehicle(0);
    while (t->CompletedTrips() < 3) f.engine->RunFrames(1);
    const int capacity = static_cast<int>(f.capacity->Value());
    ASSERT_GE(credits.calls.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(credits.calls[i].first, "passage_1");
        // These factors give 1.5 × 1.25 × 1 × 3 = 5.625 times the income value per item, so a load
        // of two credits 11.25 times that value in a single call.
        EXPECT_DOUBLE_EQ(credits.calls[i].second, capacity * Reprice(f, *t));
        EXPECT_EQ(f.ledger.labels[i].items, capacity);
    }
    // 1 × 1.5 × (G × F × 1.25) × (2 × 0.5) × 3 with G the income line's value.
    EXPECT_DOUBLE_EQ(Reprice(f, *t), 1.0 * (1.5 * (f.income->Value() * 1.0 * 1.25)) * 1.0 * 3.0);
}

TEST(TripIncome, CritDrawsAgainstTheChance) {
    // Draws in [0, 1); crit iff draw < chance, so chance 0 never crits and 1 always does.
    struct Case {
        // 0.99999994 is the largest float below 1, the highest draw there can be, and it must
        // still crit at chance 1. The pair 0.3 and 0.3 pins the equal case to no crit.
        float draw, chance;
        bool crit;
    } cases[] = {
        {0.0f, 0.0f, false}, {0.99999994f, 1.0f, true}, {0.3f, 0.3f, false}, {0.29f, 0.3f, true}};
    for (const Case& c : cases) {
        PassageFixture f;
        f.sources.draws = {c.draw};
        f.sources.critChance = c.chance;
        f.sources.critValue = 3.0f;
        f.Activate();
        TransportComponent* t = f.AddVehicle(0);
        while (t->CompletedTrips() < 1) f.engine->RunFrames(1);
        // With no items the loop below would check nothing and pass.
        ASSERT_FALSE(f.ledger.items.empty());
        const double base = Reprice(f, *t);
        for (const auto& item : f.ledger.items) {
            EXPECT_EQ(item.crit, c.crit) << c.draw << " vs " << c.chance;
            EXPECT_DOUBLE_EQ(item.price, c.crit ? base * 3.0 : base);
        }
        // The trip is complete here, so its label is closed and what was priced has been paid out,
        // crits included.
        EXPECT_DOUBLE_EQ(f.ledger.credited, f.ledger.priced);
    }
}

TEST(TripIncome, TeardownMidUnloadingCreditsDeliveredItemsOnce) {
    PassageFixture f;
    f.capacityRecord.Level = 3; // 6 passengers a load
    Credits credits;
    f.Activate();
    TransportComponent* t = f.AddVehicle(0);
    // Run until two items of the first unloading are priced.
    while (f.ledger.items.size() < 2) f.engine->RunFrames(1);
    ASSERT_EQ(f.ledger.items.size(), 2u);
    // Two of six items are priced and nothing is credited yet, which shows the label is still open
    // when the passage is destroyed.
    ASSERT_TRUE(credits.calls.empty());
    const double two = f.ledger.items[0].price + f.ledger.items[1].price;
    (void)t;
    platform::GameObject::Destroy(&f.passage->gameObject());
    f.engine->RunFrames(1);
    ASSERT_EQ(credits.calls.size(), 1u);
    EXPECT_DOUBLE_EQ(credits.calls[0].second, two);
    // A timer or label that survived the passage would have these frames in which to credit the
    // two items again.
    f.engine->RunFrames(600);
    EXPECT_EQ(credits.calls.size(), 1u);
}

TEST(TripIncome, QuietIntervalSplitsAnUnloading) {
    PassageFixture f;
    f.Activate();
    TransportComponent* t = f.AddVehicle(0);
    auto* money = t->GetComponent<TransportRecieveMoneyController>();
    auto* reciever = t->GetComponent<ITransportRecieverController>();
    ASSERT_NE(money, nullptr);
    Credits credits;
    f.engine->RunFrames(1);
    // Two items 1.5 s apart (longer than the 1 s interval), the second the last of its load.
    reciever->OnItemReleased.Raise(false);
    f.RunSeconds(1.5);
    // The gap of 1.5 s passes the quiet interval, so the first item is credited alone although it
    // was not flagged as last.
    EXPECT_EQ(credits.calls.size(), 1u);
    reciever->OnItemReleased.Raise(true);
    // No frame runs between raising the event and this check: the last flag closes the label at
    // once, without waiting for the interval.
    EXPECT_EQ(credits.calls.size(), 2u);
    EXPECT_DOUBLE_EQ(credits.Sum(), 2.0 * money->Income());
}

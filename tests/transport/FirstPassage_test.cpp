// passage_1 headless for ten simulated minutes with two ferries: every ferry earns, every item
// re-prices from the factor sources, credits equal prices summed in the same order, and the
// passenger books balance every second. Repeated with upgrades and a third ferry mid-trip.
#include "transport/PassageFixture.h"

#include "core/GameEvents.h"
#include "crowds/PeopleReciever.h"
#include "transport/TransportRecieveMoneyController.h"

#include <functional>

using passagetest::ExpectConservation;
using passagetest::PassageFixture;

namespace {

struct Money {
    double total = 0.0;
    Money() {
        GameEvents::OnPassageMoneyRecieved.Add(
            this, "money", [this](const std::string&, double sum) { total += sum; });
    }
    ~Money() { GameEvents::OnPassageMoneyRecieved.Remove(this, "money"); }
};

} // namespace

TEST(FirstPassage, TenMinutes) {
    struct Scenario {
        const char* name;
        std::function<void(PassageFixture&)> midTrip;
    } scenarios[] = {
        {"plain", nullptr},
        {"income upgrade",
         [](PassageFixture& f) {
             f.incomeRecord.Level += 4;
             f.income->OnUpgraded.Raise(f.income.get());
         }},
        {"third ferry", [](PassageFixture& f) { f.AddVehicle(2); }},
        {"capacity upgrade",
         [](PassageFixture& f) {
             f.capacityRecord.Level += 2;
             f.capacity->OnUpgraded.Raise(f.capacity.get());
         }},
        {"stage change",
         [](PassageFixture& f) {
             f.records.front().Level = 10;
             f.slots.front()->OnUpgraded.Raise(f.slots.front().get());
         }},
    };
    for (const Scenario& s : scenarios) {
        PassageFixture f;
        f.sources.critChance = 0.2f;
        f.sources.draws = {0.05f, 0.5f, 0.9f, 0.15f, 0.7f};
        Money money;
        f.Activate();
        f.AddVehicle(0, 9);
        f.AddVehicle(1, 1);
        // Re-price each item with the sources in force when it was delivered.
        std::vector<double> expected;
        std::size_t checked = 0;
        auto reprice = [&] {
            for (; checked < f.ledger.items.size(); ++checked) {
                const auto& item = f.ledger.items[checked];
                const TransportComponent* vehicle = nullptr;
                for (TransportComponent* t : f.passage->Transports())
                    if (t->TransportData()->Transport.Id == item.vehicle) vehicle = t;
                ASSERT_NE(vehicle, nullptr) << item.vehicle;
                const double base = TransportRecieveMoneyController::PriceOf(
                    f.sources.start, f.sources.lighthouse, f.income->Value(),
                    vehicle->TransportData()->IncomeCoeffValue(), f.sources.cashier,
                    f.sources.booster, f.sources.balanceBooster, f.sources.balanceMoney);
                const double price = item.crit ? base * f.sources.critValue : base;
                EXPECT_DOUBLE_EQ(item.price, price) << s.name << " item " << checked;
            }
        };
        for (int second = 0; second < 600; ++second) {
            if (second == 95 && s.midTrip) s.midTrip(f);
            f.RunSeconds(1.0);
            reprice();
            ExpectConservation(*f.Crowd(), f.ledger, s.name);
            if (::testing::Test::HasFailure()) return;
        }
        for (TransportComponent* t : f.passage->Transports())
            EXPECT_GT(t->CompletedTrips(), 5) << s.name << " " << t->TransportData()->Transport.Id;
        // Credits are sums of the same prices in delivery order; what is still in an open label
        // is the only difference.
        double open = 0.0;
        for (TransportComponent* t : f.passage->Transports())
            open += t->GetComponent<TransportRecieveMoneyController>()->TotalMoney();
        double sumPriced = 0.0;
        for (const auto& item : f.ledger.items) sumPriced += item.price;
        EXPECT_DOUBLE_EQ(f.ledger.credited + open, sumPriced) << s.name;
        EXPECT_DOUBLE_EQ(money.total, f.ledger.credited) << s.name;
        bool anyCrit = false;
        for (const auto& item : f.ledger.items) anyCrit = anyCrit || item.crit;
        EXPECT_TRUE(anyCrit) << s.name;
    }
}

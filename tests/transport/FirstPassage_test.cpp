// passage_1 headless for ten simulated minutes with two ferries: every ferry earns, every item
// re-prices from the factor sources, credits equal prices summed in the same order, and the
// passenger books balance every second. Repeated with upgrades and a third ferry mid-trip.
#include "transport/PassageFixture.h"

#include "economy/BalanceSettings.h"
#include "economy/ContinentUpgrade.h"
#include "passages/CrewMemberSettings.h"
#include "passages/MapGameHarness.h"
#include "passages/PassageHouseSettings.h"
#include "passages/PassageIncomeSources.h"

#include "core/GameEvents.h"
#include "crowds/PeopleReciever.h"
#include "transport/TransportRecieveMoneyController.h"

#include <algorithm>
#include <cfloat>
#include <functional>

using passagetest::ExpectConservation;
using passagetest::PassageFixture;

namespace {

// Adds up the credits announced through the global event, as a second account beside the ledger's.
// The handler captures this object, so the destructor must take it off the event before the object
// is gone.
struct Money {
    double total = 0.0;
    Money() {
        GameEvents::OnPassageMoneyRecieved.Add(
            this, "money", [this](const std::string&, double sum) { total += sum; });
    }
    ~Money() { GameEvents::OnPassageMoneyRecieved.Remove(this, "money"); }
};

} // namespace

// Each scenario runs ten minutes in one-second slices. After each slice the new items are
// re-priced and the passenger counts balanced; the credits are compared at the end. Scenarios
// differ only in the change made once, at second 95, and "plain" has an empty function that is
// skipped.
TEST(FirstPassage, TenMinutes) {
    struct Scenario {
        const char* name;
        std::function<void(PassageFixture&)> midTrip;
    } scenarios[] = {
        {"plain", nullptr},
        {"income upgrade",
         [](PassageFixture& f) {
             // The level is changed before the event is raised, so listeners that read the record
             // see the new level. The capacity and stage scenarios keep the same order.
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
             // The first record belongs to the vehicle added at level 9 below, so this is a single
             // level up, from 9 to 10.
             f.records.front().Level = 10;
             f.slots.front()->OnUpgraded.Raise(f.slots.front().get());
         }},
    };
    for (const Scenario& s : scenarios) {
        PassageFixture f;
        f.sources.critChance = 0.2f;
        // With a chance of 0.2 the draws 0.05 and 0.15 crit and the other three don't, so two of
        // each five draws give a crit, in a fixed order.
        f.sources.draws = {0.05f, 0.5f, 0.9f, 0.15f, 0.7f};
        // Subscribed before the passage starts, so that no credit is missed.
        Money money;
        f.Activate();
        f.AddVehicle(0, 9);
        f.AddVehicle(1, 1);
        // Re-price each item with the sources in force when it was delivered.
        std::vector<double> expected;
        // Kept across seconds, so each item is re-priced once, right after the second that
        // delivered it. Items from before second 95 are therefore checked against the old upgrade
        // values, not the new ones.
        std::size_t checked = 0;
        auto reprice = [&] {
            for (; checked < f.ledger.items.size(); ++checked) {
                const auto& item = f.ledger.items[checked];
                const TransportComponent* vehicle = nullptr;
                for (TransportComponent* t : f.passage->Transports())
                    if (t->TransportData()->Transport.Id == item.vehicle) vehicle = t;
                // A failed ASSERT leaves only this lambda; the HasFailure check in the loop is
                // what ends the test.
                ASSERT_NE(vehicle, nullptr) << item.vehicle;
                // Feeds the scripted numbers straight into the price formula, so an item fails if
                // its price was built with a missing, stale or swapped factor.
                const double base = TransportRecieveMoneyController::PriceOf(
                    f.sources.start, f.sources.lighthouse, f.income->Value(),
                    vehicle->TransportData()->IncomeCoeffValue(), f.sources.cashier,
                    f.sources.booster, f.sources.balanceBooster, f.sources.balanceMoney);
                // A crit multiplies the whole price. With the default critValue of 3, a base of 2
                // becomes 6.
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
        // TotalMoney is what each vehicle has priced but not yet credited. Without it the ledger
        // would seem short whenever the run ends while a label is open.
        for (TransportComponent* t : f.passage->Transports())
            open += t->GetComponent<TransportRecieveMoneyController>()->TotalMoney();
        double sumPriced = 0.0;
        for (const auto& item : f.ledger.items) sumPriced += item.price;
        EXPECT_DOUBLE_EQ(f.ledger.credited + open, sumPriced) << s.name;
        EXPECT_DOUBLE_EQ(money.total, f.ledger.credited) << s.name;
        bool anyCrit = false;
        for (const auto& item : f.ledger.items) anyCrit = anyCrit || item.crit;
        // Makes sure the crit branch of the re-pricing was used at least once.
        EXPECT_TRUE(anyCrit) << s.name;
    }
}

namespace {

class FirstPassageGame : public maptest::MapGameTest {};

} // namespace

// The same ten minutes inside the running game: the passage scene built by the map, income
// factors from the real crew, lighthouse, upgrades and balance row, and the credits landing in
// the continent's money and experience.
TEST_F(FirstPassageGame, TenMinutesThroughTheGameRuntime) {
    SkipTutorials();
    StartGame();
    PassageComponent& runtime = Runtime("passage_1");
    // Done before the scene is examined, which is then expected to hold two vehicles.
    runtime.TransportDataControllers().at(1)->Upgrade();
    CrewMemberDataController* captainData = runtime.GetCrewMemberDataById(CrewIds::CAPTAIN);
    ASSERT_NE(captainData, nullptr);
    captainData->Upgrade();
    // The casts give null for a missing member as well as for one of another type, so the two
    // asserts below cover both.
    auto* captain = dynamic_cast<CrewMemberCaptain*>(runtime.GetCrewMemberById(CrewIds::CAPTAIN));
    auto* cashier = dynamic_cast<CrewMemberCashier*>(runtime.GetCrewMemberById(CrewIds::CASHIER));
    ASSERT_NE(captain, nullptr);
    ASSERT_NE(cashier, nullptr);
    ActivePassageComponent* scene = Scene("passage_1");
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->Transports().size(), 2u);
    CrowdController* crowd = scene->gameObject().GetComponentInChildren<CrowdController>(true);
    ASSERT_NE(crowd, nullptr);

    const PassageSettings& settings = runtime.PassageSettings();
    double continentUpgrade = 0.0;
    for (const IContinentUpgrade* u : Continent().ContinentDataController().ContinentUpgrades)
        if (u->Id() == ContinentUpgradesIds::UPGRADE_INCOME) continentUpgrade = u->Value();
    // The sum is made and clamped in float and only then widened. Summing in double could differ
    // in the late digits (0.1f widens to 0.10000000149), enough to fail the exact price comparison
    // below.
    const double s = static_cast<double>(
        std::clamp(static_cast<float>(static_cast<float>(settings.StartIncomeCoeff()) +
                                      static_cast<float>(continentUpgrade)),
                   0.01f, FLT_MAX));
    const auto* lighthouse = runtime.GetPassageHouseById(PassageHouseIds::HOUSE_LIGHTHOUSE);
    ASSERT_NE(lighthouse, nullptr);
    const auto& balance = Balance::Settings();
    // The game doesn't have to start from zero, so money and experience are compared as
    // differences from these two values.
    const double startMoney = Money();
    const double startExp = Continent().Record().RemainingExp;

    std::size_t checked = 0;
    for (int second = 0; second < 600; ++second) {
        Seconds(1.0);
        for (; checked < observer.items.size(); ++checked) {
            const auto& item = observer.items[checked];
            ASSERT_EQ(item.passage, "passage_1");
            const TransportDataController* data = runtime.GetTransportDataById(item.vehicle);
            ASSERT_NE(data, nullptr) << item.vehicle;
            // Worked out anew for each item from the lighthouse's current level instead of once
            // before the loop.
            const double l = PassageIncomeSources::LighthouseProfit(
                *dynamic_cast<const PassageHouseLighthouseSettings*>(lighthouse->Settings),
                dynamic_cast<const PassageLighthouse&>(*lighthouse->Record).Level);
            // The arguments follow the same order as in the scripted test above; the constant 1.0
            // takes the booster's place. The cashier's coefficient is a float and is widened
            // first.
            const double base = TransportRecieveMoneyController::PriceOf(
                s, l, runtime.GetGeneralUpgradeData(FerryUpgradeIds::INCOME)->Value(),
                data->IncomeCoeffValue(), static_cast<double>(cashier->IncomeCoeff()), 1.0,
                balance.Passage("passage_1", Quavelo::PassageEntity::BoosterMultiplier),
                balance.Passage("passage_1", Quavelo::PassageEntity::MoneyReceived));
            const double price =
                item.crit ? base * static_cast<double>(captain->CurrentCritValue()) : base;
            EXPECT_DOUBLE_EQ(item.price, price) << "item " << checked;
        }
        // Each spawned passenger is in one of five states, and an item exists for each one that is
        // leaving or retired. With 3 leaving and 4 retired the observer must hold 7 items.
        const CrowdCounters c = crowd->Counters();
        ASSERT_EQ(c.spawned, c.waiting + c.boarding + c.onBoard + c.leaving + c.retired)
            << "second " << second;
        ASSERT_EQ(static_cast<long long>(observer.items.size()), c.leaving + c.retired)
            << "second " << second;
    }
    for (TransportComponent* t : scene->Transports())
        EXPECT_GT(t->CompletedTrips(), 5) << t->TransportData()->Transport.Id;
    double open = 0.0;
    for (TransportComponent* t : scene->Transports())
        open += t->GetComponent<TransportRecieveMoneyController>()->TotalMoney();
    // Credits plus open labels must equal the prices, and the money gained must equal the credits,
    // so nothing is lost or paid twice on the way to the continent.
    const double credited = observer.Credited("passage_1");
    EXPECT_DOUBLE_EQ(credited + open, observer.Priced("passage_1"));
    EXPECT_DOUBLE_EQ(Money() - startMoney, credited);
    ASSERT_GE(Continent().Record().Level, settings.LevelStartInclude());
    ASSERT_LE(Continent().Record().Level, settings.LevelEndInclude());
    // RemainingExp counts down, so the gain is the start value minus the current one. The
    // tolerance grows with the amount, 0.001 for credits of 1,000,000, because many small
    // subtractions each round.
    EXPECT_NEAR(startExp - Continent().Record().RemainingExp, credited * settings.MoneyToExpCoeff(),
                1e-9 * credited);
    // A chance of zero can't produce a crit, so the check applies only when there is one.
    if (captain->CurrentCritChance() > 0.0f) {
        bool anyCrit = false;
        for (const auto& item : observer.items) anyCrit = anyCrit || item.crit;
        EXPECT_TRUE(anyCrit) << "a hired captain crits within ten minutes";
    }
}

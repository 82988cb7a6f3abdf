// The shipped goods passages with real vehicles: every kind makes trips, every item taken is on
// board or delivered, nothing is refused, and every delivered item is priced once.
#include "transport/PassageFixture.h"

#include "transport/TransportComponent.h"
#include "transport/TransportResourceRecieverController.h"

#include <fmt/format.h>

using passagetest::PassageFixture;

namespace {

// Runs five passages with real vehicles in slots 0 to 4 for five simulated minutes each. After
// each minute it adds up the totals the vehicles' own recievers keep and balances them against
// what is on board and against the passage's ledger; trips are counted once at the end.
struct GoodsRun {
    std::string passage;
    std::vector<std::size_t> slots;
};

} // namespace

TEST(GoodsPassage, EveryVehicleKindTripsAndTheGoodsAreConserved) {
    const std::vector<GoodsRun> runs = {
        {"passage_4", {0, 1, 2, 3, 4}}, {"passage_5", {0, 1, 2, 3, 4}},
        {"passage_6", {0, 1, 2, 3, 4}}, {"passage_8", {0, 1, 2, 3, 4}},
        {"passage_9", {0, 1, 2, 3, 4}},
    };
    for (const GoodsRun& run : runs) {
        PassageFixture f(run.passage);
        f.Activate();
        std::vector<TransportComponent*> vehicles;
        for (std::size_t slot : run.slots) vehicles.push_back(f.AddVehicle(slot));
        for (int minute = 0; minute < 5; ++minute) {
            f.RunSeconds(60.0);
            long long recieved = 0, released = 0, aboard = 0;
            for (TransportComponent* v : vehicles) {
                auto* r = v->GetComponent<TransportResourceRecieverController>();
                ASSERT_NE(r, nullptr);
                EXPECT_EQ(r->RefusedTotal(), 0) << run.passage << " " << v->name();
                recieved += r->RecievedTotal();
                released += r->ReleasedTotal();
                aboard += r->LoadedCount();
            }
            // The totals run from the start, so the balance must also hold in the middle of an
            // exchange: 30 recieved and 20 released leave 10 aboard.
            EXPECT_EQ(recieved - released, aboard) << run.passage << " minute " << minute;
            // One ledger entry per released item: an item priced twice would make the list longer
            // than the count.
            EXPECT_EQ(static_cast<long long>(f.ledger.items.size()), released) << run.passage;
        }
        for (std::size_t i = 0; i < vehicles.size(); ++i) {
            EXPECT_GT(vehicles[i]->CompletedTrips(), 0)
                << run.passage << " slot " << run.slots[i] << " never finished a trip";
        }
    }
}

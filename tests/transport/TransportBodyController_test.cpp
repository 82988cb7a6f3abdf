// Body swaps on evolution: one pending swap at most, the load moved into the body shown, and a
// vehicle destroyed with a swap pending leaves nothing behind.
#include "transport/PassageFixture.h"

#include "crowds/PeopleReciever.h"
#include "transport/TransportBody.h"
#include "transport/TransportBodyController.h"
#include "transport/TransportPassengersPlacesController.h"

using passagetest::PassageFixture;

namespace {
// Drives a passenger vehicle through level changes while its load is on board, and checks that one
// body and the same passengers remain. A script raises upgrades a tenth of a second apart, then
// the delayed swap is given time to finish and the vehicle, its body controller and the trip
// ledger are compared. The count of bodies leaves out children already asked to be destroyed,
// since a replaced body may still hang under its parent at that moment. A second test works
// directly on the seats of one body, checking the order of leaving and how a new capacity is
// recorded.
std::size_t BodiesUnder(TransportComponent& t) {
    platform::Transform* parent = t.transform().Find("Body");
    std::size_t n = 0;
    for (platform::Transform* c : parent->children())
        n += c->gameObject().IsDestroyRequested() ? 0 : 1;
    return n;
}
} // namespace

TEST(Places, StageChangesWithinTheSwapDelayKeepOneBodyAndTheLoad) {
    enum class Script { TwoUpgradesOneStage, TwoStageCrossings, VehicleDestroyed };
    for (Script script :
         {Script::TwoUpgradesOneStage, Script::TwoStageCrossings, Script::VehicleDestroyed}) {
        PassageFixture f;
        f.Activate();
        TransportComponent* t = f.AddVehicle(0, 9);
        auto* bodies = t->GetComponent<TransportBodyController>();
        auto* reciever = t->GetComponent<PeopleReciever>();
        // Wait until the load is on board, on the way to the releasing pier.
        while (!(reciever->SeatedPassengers().size() == 2 && !reciever->IsRecieving()))
            f.engine->RunFrames(1);
        const int load = bodies->CurrentFerryBody()->TransportPlacesController()->CurrentCount();
        ASSERT_EQ(load, 2);
        // The event hands over the data object and not the level, so the new level goes into the
        // record before the event is raised.
        auto upgrade = [&](int level) {
            f.records.front().Level = level;
            t->TransportData()->OnUpgraded.Raise(t->TransportData());
        };
        // Levels 10 and 11 share a stage, so the second upgrade arrives while the swap for the
        // first is pending and must not leave a second body.
        if (script == Script::TwoUpgradesOneStage) {
            upgrade(10);
            f.RunSeconds(0.1);
            upgrade(11);
        } else if (script == Script::TwoStageCrossings) {
            upgrade(10);
            f.RunSeconds(0.1);
            upgrade(9); // back to the first stage's body: the pending swap is dropped
            f.RunSeconds(0.1);
            upgrade(12);
        } else {
            // The vehicle goes away 0.1 s into the delay. The following second outlasts the 0.7 s
            // in which the other scripts finish their swap, so a leftover callback touching the
            // dead vehicle would have run and could show up in the exception count.
            upgrade(10);
            f.RunSeconds(0.1);
            platform::GameObject::Destroy(&t->gameObject());
            f.RunSeconds(1.0);
            EXPECT_EQ(platform::Engine::ExceptionCount(), 0);
            // The checks below read the vehicle and its components, which no longer exist in this
            // script.
            continue;
        }
        EXPECT_TRUE(bodies->IsSwapPending());
        f.RunSeconds(0.7);
        EXPECT_FALSE(bodies->IsSwapPending());
        EXPECT_EQ(BodiesUnder(*t), 1u);
        EXPECT_EQ(t->FerryBody(), bodies->CurrentFerryBody());
        EXPECT_EQ(bodies->CurrentFerryBody()->TransportPlacesController()->CurrentCount(), load);
        EXPECT_EQ(bodies->CurrentFerryBody()->TemplateName(), "prefabs/bodies/ferry_large");
        // Runs on to the next completed trip, so the load that lived through the swap is also
        // delivered.
        const int trips = t->CompletedTrips();
        while (t->CompletedTrips() == trips) f.engine->RunFrames(1);
        // The first label belongs to that unloading: its two items show that no passenger was lost
        // or counted twice in the change of body.
        EXPECT_EQ(f.ledger.labels.front().items, load);
    }
}

TEST(Places, SeatsFillInOrderAndEmptyFirstInFirstOut) {
    PassageFixture f;
    f.Activate();
    TransportComponent* t = f.AddVehicle(0);
    // The body hands out its places through a general type, and the seat calls below exist on the
    // passenger kind.
    auto* places = dynamic_cast<TransportPassengersPlacesController*>(
        t->FerryBody()->TransportPlacesController());
    ASSERT_NE(places, nullptr);
    EXPECT_EQ(places->AvailablePlaceCount(), 2u); // capacity 2 of 8 seats
    auto* reciever = t->GetComponent<PeopleReciever>();
    while (reciever->SeatedPassengers().size() < 2) f.engine->RunFrames(1);
    // A copy, so it keeps the seating order from before the removal that follows.
    const std::vector<Passenger*> seated = places->PlacedPassengers();
    for (Passenger* p : seated) EXPECT_TRUE(p->IsSitting());
    Passenger* first = places->RemovePassenger();
    EXPECT_EQ(first, seated.front());
    EXPECT_FALSE(first->IsSitting());
    // Seats the passenger again, so two are on board when the capacity is changed.
    places->PlacePassenger(first);
    // A capacity different from the current one is only noted.
    places->UpdateData(6);
    EXPECT_TRUE(places->IsDirty());
    EXPECT_EQ(places->NewCapacity(), 6);
}

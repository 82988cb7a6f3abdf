// The trip cycle on the content passage_1: the vehicle ring, vehicles completing trips, and the
// passenger books balancing at every second.
#include "transport/PassageFixture.h"

#include "transport/EllipseMovementController.h"

using passagetest::ExpectConservation;
using passagetest::PassageFixture;

TEST(TripCycle, RingFollowsTheVehicleCreatedBefore) {
    PassageFixture f;
    f.Activate();
    TransportComponent* a = f.AddVehicle(0);
    EXPECT_EQ(a->NextTransport(), nullptr);
    TransportComponent* b = f.AddVehicle(1);
    EXPECT_EQ(a->NextTransport(), b);
    EXPECT_EQ(b->NextTransport(), a);
    TransportComponent* c = f.AddVehicle(2);
    // A -> C -> B -> A: the first follows the newest, the newest the one before it.
    EXPECT_EQ(a->NextTransport(), c);
    EXPECT_EQ(c->NextTransport(), b);
    EXPECT_EQ(b->NextTransport(), a);
}

TEST(TripCycle, VehiclesCompleteTripsAndBooksBalance) {
    PassageFixture f;
    f.Activate();
    TransportComponent* a = f.AddVehicle(0);
    TransportComponent* b = f.AddVehicle(1);
    CrowdController* crowd = f.Crowd();
    ASSERT_NE(crowd, nullptr);
    for (int s = 0; s < 120; ++s) {
        f.RunSeconds(1.0);
        ExpectConservation(*crowd, f.ledger, "every second");
    }
    EXPECT_GT(a->CompletedTrips(), 3);
    EXPECT_GT(b->CompletedTrips(), 3);
    const int capacity = static_cast<int>(f.capacity->Value());
    EXPECT_GE(static_cast<int>(f.ledger.items.size()),
              capacity * (a->CompletedTrips() + b->CompletedTrips()));
}

TEST(TripCycle, EveryStepGoesToTheRightPier) {
    PassageFixture f;
    f.Activate();
    TransportComponent* a = f.AddVehicle(0);
    auto* movement = a->GetComponent<EllipseMovementController>();
    ASSERT_NE(movement, nullptr);
    // Heading for the receiving pier first; it is reached exactly at its angle.
    ASSERT_NE(a->TargetPier(), nullptr);
    EXPECT_EQ(a->TargetPier()->CurrentPierType(), Pier::PierType::Recieve);
    bool sawRelease = false;
    for (int i = 0; i < 60 * 30 && a->CompletedTrips() == 0; ++i) {
        f.engine->RunFrames(1);
        if (a->TargetPier()->CurrentPierType() == Pier::PierType::Release) sawRelease = true;
        if (!movement->IsMoving() && !movement->IsMooring()) {
            EXPECT_FLOAT_EQ(movement->CurrentAlpha(), movement->EndAlpha());
        }
    }
    EXPECT_TRUE(sawRelease);
    EXPECT_EQ(a->CompletedTrips(), 1);
}

// The crowd: activation size, peeks and regroups, nearest-first receives with the forward
// shift, pause, and peek bookkeeping under capacity upgrades.
#include "transport/PassageFixture.h"

#include "crowds/PassengerInternal.h"
#include "crowds/PeopleReciever.h"
#include "platform/random.h"

using passagetest::ExpectConservation;
using passagetest::PassageFixture;

// Three batches of 6 take the crowd from 24 to 18, 12 and 6 without a refill. A further peek of 6
// then equals what is left and starts the regroup wait.
TEST(Crowd, ActivationPeeksAndRegroups) {
    PassageFixture f;
    f.capacityRecord.Level = 3; // capacity 6 -> 24 groups
    f.Activate();
    CrowdController* crowd = f.Crowd();
    ASSERT_EQ(crowd->Passengers().size(), 24u);
    int id = 900;
    std::vector<Passenger*> got;
    // Runs one full pickup: peek, receive under the same id, then report each passenger as taken.
    // The id goes up afterwards, so no two pickups share one.
    auto take = [&](int count) {
        crowd->PeekCrowd(count, id);
        crowd->RecievePassengers(id, count,
                                 [&](const std::vector<Passenger*>& batch) { got = batch; });
        for (Passenger* p : got) crowd->OnPassengerTaken(id, p);
        ++id;
    };
    for (int i = 0; i < 3; ++i) take(6);
    // Each peek stayed below the crowd size: no refill.
    f.RunSeconds(1.0);
    EXPECT_EQ(crowd->Passengers().size(), 6u);
    crowd->PeekCrowd(6, id);
    EXPECT_TRUE(crowd->IsRegroupPending());
    // The two checks bracket the wait: after 0.25 s nothing has been added, and by 0.6 s in total
    // the crowd is full again.
    f.RunSeconds(0.25);
    EXPECT_EQ(crowd->Passengers().size(), 6u);
    f.RunSeconds(0.35);
    EXPECT_EQ(crowd->Passengers().size(), 24u);
}

TEST(Crowd, ReceiveTakesTheNearestAndShiftsTheRestForward) {
    PassageFixture f;
    f.Activate();
    CrowdController* crowd = f.Crowd();
    f.RunSeconds(4.0);
    const platform::Vector3 anchor = crowd->transform().position();
    // Measures from where a passenger is heading, not where it stands, so people still walking do
    // not disturb the ranking.
    auto dist = [&](const Passenger* p) { return glm::length(p->TargetPosition() - anchor); };
    std::vector<float> all;
    for (const Passenger* p : crowd->Passengers()) all.push_back(dist(p));
    std::sort(all.begin(), all.end());
    std::vector<Passenger*> got;
    crowd->PeekCrowd(2, 1);
    crowd->RecievePassengers(1, 2, [&](const std::vector<Passenger*>& b) { got = b; });
    ASSERT_EQ(got.size(), 2u);
    // The farther of the two taken must match the second smallest distance recorded before the
    // receive, which holds only if both came from the front.
    EXPECT_FLOAT_EQ(std::max(dist(got[0]), dist(got[1])), all[1]);
    // Somebody now walks into each vacated place.
    for (const Passenger* taken : got) {
        bool filled = false;
        for (const Passenger* p : crowd->Passengers())
            filled = filled || glm::length(p->TargetPosition() - taken->TargetPosition()) < 1e-5f;
        EXPECT_TRUE(filled);
    }
    // With the passage paused nobody moves and the regroup wait does not run down.
    crowd->Pause();
    // The peek is made while paused, so it sets the regroup pending but its wait must not start to
    // run down.
    crowd->PeekCrowd(100, 2);
    const platform::Vector3 before = crowd->Passengers().back()->transform().position();
    // Two seconds is far longer than the regroup wait, so a countdown that ignored the pause would
    // be caught.
    f.RunSeconds(2.0);
    EXPECT_EQ(crowd->Passengers().back()->transform().position(), before);
    EXPECT_TRUE(crowd->IsRegroupPending());
    crowd->Resume();
    f.RunSeconds(0.6);
    EXPECT_FALSE(crowd->IsRegroupPending());
}

// Asks for 7 more groups than exist and receives after 0.1 s, before the regroup wait can end. The
// crowd must make up the shortfall within the call, as no frame runs before the count is checked.
// The peek total must drop to zero at the receive, without any passenger being reported as taken.
TEST(Crowd, ReceiveRightAfterPeekOnASmallCrowdGetsTheFullBatch) {
    PassageFixture f;
    f.Activate();
    CrowdController* crowd = f.Crowd();
    const int size = static_cast<int>(crowd->Passengers().size());
    crowd->PeekCrowd(size + 7, 5);
    f.RunSeconds(0.1);
    std::size_t got = 0;
    crowd->RecievePassengers(5, size + 7,
                             [&](const std::vector<Passenger*>& b) { got = b.size(); });
    EXPECT_EQ(got, static_cast<std::size_t>(size + 7));
    EXPECT_EQ(crowd->TotalPeekedCount(), 0);
}

TEST(Crowd, PeekTotalTracksOutstandingPeeksThroughCapacityUpgrades) {
    PassageFixture f;
    f.capacityRecord.Level = 2; // capacity 4... raised to 10 in steps
    f.Activate();
    for (std::size_t i = 0; i < 3; ++i) f.AddVehicle(i);
    CrowdController* crowd = f.Crowd();
    std::vector<int> lastTrips(3, 0);
    int upgrades = 0;
    // Simulates 600 seconds at 60 frames each. Until three upgrades have happened, each frame has
    // a 1 in 600 chance of one, so they come about ten seconds apart on average and land at
    // arbitrary points of a trip.
    for (int frame = 0; frame < 60 * 600; ++frame) {
        f.engine->RunFrames(1);
        if (upgrades < 3 && platform::Random::Value() < 1.0f / 600.0f) {
            f.capacityRecord.Level += 1;
            // Writing the level into the record notifies nobody, so the event is raised by hand.
            f.capacity->OnUpgraded.Raise(f.capacity.get());
            ++upgrades;
        }
        const auto& transports = f.passage->Transports();
        for (std::size_t i = 0; i < transports.size(); ++i) {
            // The totals are compared only on frames where a vehicle has just completed a trip.
            if (transports[i]->CompletedTrips() == lastTrips[i]) continue;
            lastTrips[i] = transports[i]->CompletedTrips();
            ASSERT_EQ(crowd->TotalPeekedCount(), crowd->OutstandingPeeks()) << "frame " << frame;
        }
        if (frame % 60 == 0) ExpectConservation(*crowd, f.ledger, "every second");
    }
    EXPECT_EQ(upgrades, 3);
    // Settled: a crowd of capacity × 4 (or the outstanding demand when larger).
    f.RunSeconds(5.0);
    const int capacity = static_cast<int>(f.capacity->Value());
    // Both bounds allow one load for each of the three vehicles. With capacity 10 and no larger
    // demand, the crowd may hold from 10 to 70 groups around the nominal 40.
    EXPECT_GE(static_cast<int>(crowd->Passengers().size()) + 3 * capacity,
              std::max(capacity * 4, crowd->OutstandingPeeks()));
    EXPECT_LE(static_cast<int>(crowd->Passengers().size()), capacity * 4 + 3 * capacity);
}

// With four figures and at most two of a colour, every group shows at least two colours.
TEST(Crowd, GroupsHoldAtMostTwoFiguresOfAColour) {
    PassageFixture f;
    f.Activate();
    for (const Passenger* p : f.Crowd()->Passengers()) {
        ASSERT_EQ(p->PassengerInternals().size(), 4u);
        std::map<std::string, int> counts;
        for (const PassengerInternal* figure : p->PassengerInternals()) counts[figure->_colorId]++;
        for (const auto& [id, n] : counts) EXPECT_LE(n, 2) << id;
    }
}

TEST(Crowd, TimeScaleRegistrationIsSingleAndLeavesOnDisable) {
    PassageFixture f;
    f.Activate();
    CrowdController* crowd = f.Crowd();
    // The list holds interface pointers, whose address can differ from the controller's own, so
    // the cast has to come before the comparison.
    auto countOf = [&] {
        return std::count(f.provider.consumers.begin(), f.provider.consumers.end(),
                          static_cast<IPassageTimeScaleConsumer*>(crowd));
    };
    EXPECT_EQ(countOf(), 1);
    // Enabling has already registered the crowd, so this repeated call must not add a second
    // entry.
    crowd->Register();
    EXPECT_EQ(countOf(), 1);
    crowd->SetEnabled(false);
    EXPECT_EQ(countOf(), 0);
    crowd->SetEnabled(true);
    EXPECT_EQ(countOf(), 1);
    // A provider factor of 1 must give 2 on both scales, so neither simply passes the factor
    // through.
    f.provider.SetFactor(1.0f);
    EXPECT_FLOAT_EQ(crowd->CrowdTimeScale(), 2.0f);
    EXPECT_FLOAT_EQ(crowd->RecieveTimeScale(), 2.0f);
}

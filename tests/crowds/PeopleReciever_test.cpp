// People receivers: walk times of a load, last-item flags, the release clock, and loads that
// keep their size when capacity or body changes while they board or unload.
#include "transport/PassageFixture.h"

#include "crowds/PeopleReciever.h"
#include "crowds/PeopleRecieverController.h"
#include "transport/TransportBodyController.h"
#include "transport/TransportPassengersPlacesController.h"

using passagetest::ExpectConservation;
using passagetest::PassageFixture;

TEST(PeopleReciever, LastReleasedFlagAndReleaseClock) {
    PassageFixture f;
    // Level 3 stands for a capacity of 6, hence the six flags expected below.
    f.capacityRecord.Level = 3;
    f.Activate();
    TransportComponent* t = f.AddVehicle(0);
    auto* reciever = t->GetComponent<PeopleReciever>();
    std::vector<bool> flags;
    reciever->OnPassengerReleased.Add(&flags, "flags",
                                      [&flags](bool last) { flags.push_back(last); });
    int unloads = 0;
    PeopleReciever::OnPassengersReleased.Add(&unloads, "unloads",
                                             [&unloads](PeopleReciever*) { ++unloads; });
    while (t->CompletedTrips() < 1) f.engine->RunFrames(1);
    // The event is static and outlives the fixture, while its handler refers to a local counter.
    // Without this removal, a later unload in another test would write to a dead variable.
    PeopleReciever::OnPassengersReleased.Remove(&unloads, "unloads");
    ASSERT_EQ(flags.size(), 6u);
    // Of the six flags, only the one at index 5 may be true: 5 + 1 equals the size.
    for (std::size_t i = 0; i < flags.size(); ++i) EXPECT_EQ(flags[i], i + 1 == flags.size());
    EXPECT_EQ(unloads, 1);
    EXPECT_FLOAT_EQ(reciever->TakePeopleDuration(), 1.5f);
}

// Two kinds of change at three moments give six runs, each with a new fixture so that no upgrade
// carries over. A load under way keeps its size, and a later one takes the new capacity.
TEST(PeopleReciever, LoadSizeIsFixedWhenItsReceiveStarts) {
    enum class Change { Capacity, Stage };
    enum class When { BeforeArrival, MidBoarding, DuringRelease };
    for (Change change : {Change::Capacity, Change::Stage}) {
        for (When when : {When::BeforeArrival, When::MidBoarding, When::DuringRelease}) {
            const std::string label =
                std::string(change == Change::Capacity ? "capacity" : "stage") + "/" +
                std::to_string(static_cast<int>(when));
            PassageFixture f;
            f.capacityRecord.Level = 3; // 6
            f.Activate();
            TransportComponent* t = f.AddVehicle(0, 9);
            auto* reciever = t->GetComponent<PeopleReciever>();
            // The record is written first and the event raised after it, so that listeners reading
            // the record find the new level.
            auto fire = [&] {
                if (change == Change::Capacity) {
                    f.capacityRecord.Level = 5; // 10
                    f.capacity->OnUpgraded.Raise(f.capacity.get());
                } else {
                    f.records.front().Level = 10;
                    t->TransportData()->OnUpgraded.Raise(t->TransportData());
                }
            };
            // One budget of 7200 frames is shared by all the waits of a run. A slow first wait
            // leaves less for the second.
            int guard = 0;
            auto until = [&](auto pred) {
                while (!pred() && ++guard < 60 * 120) f.engine->RunFrames(1);
                // ASSERT returns from the lambda only, so after a timeout the rest of the run
                // still goes on with a failure recorded.
                ASSERT_LT(guard, 60 * 120) << label;
            };
            if (when == When::BeforeArrival) {
                f.engine->RunFrames(1);
            } else if (when == When::MidBoarding) {
                // At least two of the six are on board and the receive is still open, so the
                // change lands in the middle of a load.
                until([&] { return reciever->IsRecieving() && reciever->RecievedCount() >= 2; });
            } else {
                until([&] { return reciever->IsReleasing(); });
            }
            const int tripsBefore = t->CompletedTrips();
            fire();
            // Two more trips are awaited, so the last load in the ledger is one that began after
            // the change.
            until([&] { return t->CompletedTrips() >= tripsBefore + 2; });
            ExpectConservation(*f.Crowd(), f.ledger, label.c_str());
            // The load after the change uses the capacity in force when it began.
            ASSERT_GE(f.ledger.labels.size(), 2u) << label;
            // A capacity change from 6 to 10 must show in that load, while a stage change leaves
            // it at 6.
            const int expectedLast = change == Change::Capacity ? 10 : 6;
            EXPECT_EQ(f.ledger.labels.back().items, expectedLast) << label;
        }
    }
}

// A load of nobody must not keep the vehicle waiting: more than one trip is completed in 30
// seconds, and no passenger item enters the ledger.
TEST(PeopleReciever, ZeroCapacityLoadCompletesAtOnce) {
    PassageFixture f;
    f.capacityRecord.Level = 0; // value 0
    f.Activate();
    TransportComponent* t = f.AddVehicle(0);
    f.RunSeconds(30.0);
    EXPECT_GT(t->CompletedTrips(), 1);
    EXPECT_TRUE(f.ledger.items.empty());
}

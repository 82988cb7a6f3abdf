// The balloon basket's one-by-one unloading on the balloon passage: even spacing over the
// unloading time, the last-passenger flag, one "all out" per unload, and a clean hand-over when
// a time-scale change lands mid-unload.
#include "transport/PassageFixture.h"

#include "crowds/CrowdController.h"
#include "crowds/PeopleRecieverBalloon.h"

#include <cmath>

using passagetest::ExpectConservation;
using passagetest::PassageFixture;

TEST(PeopleReciever, BalloonLetsPassengersOutOneAtATimeEvenlySpaced) {
    for (int capacityLevel : {1, 3}) {
        SCOPED_TRACE(capacityLevel);
        PassageFixture f("passage_3");
        f.capacityRecord.Level = capacityLevel;
        f.Activate();
        TransportComponent* t = f.AddVehicle(0);
        auto* reciever = t->GetComponent<PeopleRecieverBalloon>();
        ASSERT_NE(reciever, nullptr) << "the balloon template names the balloon receiver";
        CrowdController* crowd = f.Crowd();
        struct Out {
            double time;
            bool last;
        };
        std::vector<Out> outs;
        double now = 0.0; // receive time: frames × the crowd's receive time scale
        reciever->OnPassengerReleased.Add(&outs, "outs", [&](bool last) {
            outs.push_back({now, last});
        });
        std::vector<double> allOut;
        PeopleReciever::OnPassengersReleased.Add(&allOut, "all", [&](PeopleReciever* r) {
            if (r == reciever) allOut.push_back(now);
        });
        int guard = 0;
        while (t->CompletedTrips() < 1 && ++guard < 60 * 120) {
            f.engine->RunFrames(1);
            now += (1.0 / 60) * crowd->RecieveTimeScale();
            ExpectConservation(*crowd, f.ledger, "each frame");
        }
        PeopleReciever::OnPassengersReleased.Remove(&allOut, "all");
        ASSERT_EQ(t->CompletedTrips(), 1);
        const int load = static_cast<int>(f.capacity->Value());
        ASSERT_EQ(static_cast<int>(outs.size()), load);
        const double interval = reciever->TakePeopleDuration() / load;
        EXPECT_NEAR(reciever->ReleaseInterval(), interval, 1e-6);
        const double frame = 1.0 / 60 * 2.0 + 1e-6; // receive time runs up to 2× frame time
        for (std::size_t i = 0; i < outs.size(); ++i) {
            EXPECT_EQ(outs[i].last, i + 1 == outs.size()) << i;
            if (i > 0) {
                EXPECT_NEAR(outs[i].time - outs[i - 1].time, interval, frame) << i;
            }
        }
        // "All out" once, one interval after the last passenger stepped out.
        ASSERT_EQ(allOut.size(), 1u);
        EXPECT_NEAR(allOut[0] - outs.back().time, interval, frame);
    }
}

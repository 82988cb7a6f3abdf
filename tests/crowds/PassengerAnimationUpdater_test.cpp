// The standing figures' hop: its curve over one period, the same hop after hours of frames,
// seated groups left alone, and a paused passage whose waiting people still hop.
#include "transport/PassageFixture.h"

#include "crowds/Passenger.h"
#include "crowds/PassengerAnimationUpdater.h"
#include "crowds/PassengerInternal.h"
#include "platform/object.h"

#include <cmath>

using passagetest::PassageFixture;

TEST(PassengerAnimationUpdater, HopFollowsItsCurveEveryPeriodEvenAfterHours) {
    struct Case {
        const char* name;
        double seconds; // of 1/60 s frames
        float scale;
    };
    // The default hop: 1 → 1.15 at a quarter second → 1 at half a second, repeating.
    const Case cases[] = {
        {"start", 0.0, 1.0f},
        {"rising", 0.125, 1.075f},
        {"top", 0.25, 1.15f},
        {"second period's top", 0.75, 1.15f},
        {"ten hours later, on a top", 36000.25, 1.15f},
        {"ten hours later, between hops", 36000.5, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PassengerAnimationUpdater updater;
        const auto frames = static_cast<long long>(std::llround(c.seconds * 60.0));
        for (long long i = 0; i < frames; ++i) updater.Update(1.0f / 60.0f);
        EXPECT_NEAR(updater.CurrentScale(), c.scale, 0.01f);
    }
}

TEST(PassengerAnimationUpdater, SeatedGroupsKeepTheirScaleAndPausedCrowdsStillHop) {
    PassageFixture f;
    f.Activate();
    CrowdController* crowd = f.Crowd();
    ASSERT_FALSE(crowd->Passengers().empty());
    Passenger* standing = crowd->Passengers().front();
    Passenger* seated = crowd->Passengers().back();
    ASSERT_NE(standing, seated);
    seated->SitDown();
    crowd->Pause();
    float lowest = 10.0f, highest = 0.0f;
    for (int frame = 0; frame < 30; ++frame) {
        f.engine->RunFrames(1);
        for (PassengerInternal* figure : standing->PassengerInternals()) {
            const platform::Vector3 s = figure->transform().localScale();
            EXPECT_FLOAT_EQ(s.x, 1.0f);
            EXPECT_FLOAT_EQ(s.y, 1.0f);
            lowest = std::min(lowest, s.z);
            highest = std::max(highest, s.z);
        }
        for (PassengerInternal* figure : seated->PassengerInternals())
            EXPECT_EQ(figure->transform().localScale(), platform::Vector3(1.0f));
    }
    EXPECT_LT(lowest, 1.02f);
    EXPECT_GT(highest, 1.13f) << "a paused passage's people still hop";
}

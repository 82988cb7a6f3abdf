// Ellipse and linear legs: arrival under long steps, degenerate durations, speed-up, and the
// placement of new vehicles in the ring with no overtaking over ten minutes.
#include "transport/PassageFixture.h"

#include "transport/EllipsTrajectoryComponent.h"
#include "transport/EllipseMovementController.h"
#include "transport/TransportLinearMovementController.h"

#include <cmath>

using passagetest::PassageFixture;

namespace {

// Searches only the first entry of PiersInfos, which must exist, and returns null when that entry
// has no pier of the type.
Pier* PierOf(ActivePassageComponent& passage, Pier::PierType type) {
    for (Pier* p : passage.PiersInfos.front().Piers)
        if (p->CurrentPierType() == type) return p;
    return nullptr;
}

// Angle from `follower` forward (in travel direction) to its leader, in [0, 2π).
float GapToLeader(const EllipseMovementController& follower) {
    const EllipseMovementController* leader = follower.NextFerryMovementController();
    // A vehicle without a leader has the whole lap ahead of it.
    if (leader == nullptr) return EllipseMovementController::TWO_PI;
    // Clockwise travel lowers the angle, so the operands swap to keep the gap forward.
    // Counter-clockwise from 6.0 to a leader at 0.2 gives -5.8, which normalizes to about 0.48; a
    // vehicle level with its leader gives 0.
    const float d = follower.IsClockwise() ? follower.CurrentAlpha() - leader->CurrentAlpha()
                                           : leader->CurrentAlpha() - follower.CurrentAlpha();
    return EllipseMath::Normalize(d);
}

std::vector<EllipseMovementController*> Controllers(const ActivePassageComponent& passage) {
    std::vector<EllipseMovementController*> out;
    for (TransportComponent* t : passage.Transports())
        out.push_back(t->GetComponent<EllipseMovementController>());
    return out;
}

} // namespace

// Each start lies less than one step before the pier, so a single Step has to finish the leg. It
// must stop on the pier's angle instead of overshooting by the rest of the step.
TEST(Movement, LongStepArrivesExactlyAtThePierAngle) {
    struct Case {
        float duration, dt, factor;
    } cases[] = {
        {3.0f, 0.5f, 1.0f},      // one 0.5 s hitch while sped up
        {1.0f, 0.2f, 1.0f},      // 200 ms frame at full speed-up
        {0.2f, 1.0f / 60, 0.0f}, // duration upgrades under 0.3 s at 60 fps
        {3.6f, 0.2f, 1.0f},
    };
    struct Leg {
        const char* passage;
        float end, startArcShare;
    } legs[] = {
        {"passage_1", 0.1f, 0.5f}, // counter-clockwise, crossing angle 0
        {"passage_3", 6.2f, 0.5f}, // clockwise, crossing angle 0
        {"passage_1", 1.2f, 0.95f},
    };
    for (const Leg& leg : legs) {
        for (const Case& c : cases) {
            PassageFixture f(leg.passage);
            f.SetDurationLine(c.duration);
            f.Activate();
            TransportComponent* t = f.AddVehicle(0);
            auto* m = t->GetComponent<EllipseMovementController>();
            f.provider.SetFactor(c.factor);
            Pier* pier = PierOf(*f.passage, Pier::PierType::Recieve);
            pier->GetComponent<EllipsTrajectoryComponent>()->SetTargetAlpha(leg.end);
            const float scale = 1.0f + (m->MaxAvailableTimeScale() - 1.0f) * c.factor;
            // The expected turn in one Step: half an ellipse (π rad) per trip duration, times the
            // speed-up. A duration of 0.2 s at 60 fps without speed-up gives 0.262 rad; 3.0 s with
            // a 0.5 s frame gives 0.524 rad before the speed-up is applied.
            const float step =
                c.dt * EllipseMovementController::TWO_PI / (2.0f * c.duration) * scale;
            // Start outside the 0.5 rad window when the step allows, inside it otherwise.
            const float arc =
                step > 0.5f ? 0.5f + (step - 0.5f) * leg.startArcShare : step * leg.startArcShare;
            const float dir = m->IsClockwise() ? -1.0f : 1.0f;
            // Places the vehicle `arc` behind the pier in its direction of travel. For the 0.262
            // rad step and a share of 0.5 the arc is 0.131, so a counter-clockwise leg to 0.1
            // starts at -0.031 and crosses angle 0.
            m->SetCurrentAlpha(leg.end - dir * arc);
            m->SetTarget(pier);
            bool arrived = false;
            m->Move([&arrived] { arrived = true; });
            m->Step(c.dt);
            EXPECT_TRUE(arrived) << leg.passage << " d=" << c.duration << " dt=" << c.dt;
            EXPECT_FLOAT_EQ(m->CurrentAlpha(), EllipseMath::Normalize(leg.end));
        }
    }
}

TEST(Movement, DegenerateDurationsEndLegsWithFinitePositions) {
    struct Case {
        const char* passage;
        double duration;
    } cases[] = {{"passage_1", 0.0}, {"passage_1", -1.0}, {"passage_2", 0.0}, {"passage_2", -2.0}};
    for (const Case& c : cases) {
        PassageFixture f(c.passage);
        f.SetDurationLine(c.duration);
        f.Activate();
        TransportComponent* t = f.AddVehicle(0);
        // Full speed-up is combined with a zero or negative duration, the harshest input for any
        // division by the duration.
        f.provider.SetFactor(1.0f);
        for (int frame = 0; frame < 600; ++frame) {
            // Frames run one at a time so that a failure names the first frame with a non-finite
            // position. The 600 frames are ten seconds at 60 fps.
            f.engine->RunFrames(1);
            const platform::Vector3 p = t->transform().position();
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z))
                << c.passage << " " << c.duration << " frame " << frame;
        }
        // Legs take no time: only boarding and unloading pace the trips.
        EXPECT_GT(t->CompletedTrips(), 2) << c.passage << " " << c.duration;
    }
}

TEST(Movement, SpeedUpFollowsTheProviderFactor) {
    PassageFixture f;
    f.Activate();
    auto* m = f.AddVehicle(0)->GetComponent<EllipseMovementController>();
    const float max = m->MaxAvailableTimeScale();
    // The cases below tell factors apart only if the maximum exceeds 1; with a maximum of 1 they
    // would all expect the same scale.
    EXPECT_GT(max, 1.0f);
    struct Case {
        float factor, expected;
    } cases[] = {{0.0f, 1.0f}, {1.0f, max}, {0.5f, 1.0f + (max - 1.0f) / 2.0f}, {7.0f, max}};
    // The scale runs linearly from 1 at factor 0 to the maximum at factor 1, and a factor above 1,
    // here 7, is held at the maximum.
    for (const Case& c : cases) {
        f.provider.SetFactor(c.factor);
        EXPECT_FLOAT_EQ(m->TimeScaleWithoutPause(), c.expected) << c.factor;
    }
}

TEST(Movement, NewVehiclesJoinBehindTheirLeaderAndNeverOvertake) {
    struct Case {
        const char* passage;
        int atBuild;
        int midRun;
    } cases[] = {{"passage_1", 1, 3},
                 {"passage_1", 3, 1},
                 {"passage_1", 4, 0},
                 {"passage_3", 2, 2},
                 {"passage_3", 4, 0}};
    for (const Case& c : cases) {
        PassageFixture f(c.passage);
        f.Activate();
        int added = 0;
        auto add = [&] {
            // The slot index cycles through 0, 1 and 2, so the fourth vehicle reuses slot 0. The
            // numbered id keeps it distinct from the first.
            f.AddVehicle(static_cast<std::size_t>(added % 3), 1,
                         "vehicle_" + std::to_string(added));
            ++added;
        };
        for (int i = 0; i < c.atBuild; ++i) add();
        auto checkRing = [&](const char* when) {
            auto controllers = Controllers(*f.passage);
            // A ring needs two vehicles before there is a gap to a leader to measure.
            if (controllers.size() < 2) return;
            // Positive gaps alone don't prove the order. Counter-clockwise vehicles A, B and C at
            // 0, 2 and 4, each led by the next, give 2 + 2 + 2.28, one lap. If A and B change
            // places the gaps are 4.28 + 4 + 4.28, two laps, though each is still positive.
            float sum = 0.0f;
            for (auto* m : controllers) {
                const float gap = GapToLeader(*m);
                EXPECT_GT(gap, 0.0f) << when;
                sum += gap;
            }
            // Angular order equals ring order exactly when the gaps make one lap.
            EXPECT_NEAR(sum, EllipseMovementController::TWO_PI, 1e-3f)
                << c.passage << " build=" << c.atBuild << " " << when;
        };
        checkRing("at build");
        for (int second = 0; second < 600; ++second) {
            // Additions come at seconds 10, 30, 50 and so on until the case has its total. The
            // ring is checked before the next frame runs, so a bad placement isn't mistaken for an
            // overtaking.
            if (second % 20 == 10 && added < c.atBuild + c.midRun) {
                add();
                checkRing("after a mid-run add");
            }
            f.RunSeconds(1.0);
            checkRing("running");
            // Stops at the first bad second, which also skips the remaining cases, so one broken
            // ring doesn't repeat its failure for the rest of the ten minutes.
            if (::testing::Test::HasFailure()) return;
        }
        for (TransportComponent* t : f.passage->Transports()) EXPECT_GT(t->CompletedTrips(), 0);
    }
}

TEST(Movement, LinearLegsAlternateBetweenAreaAndPier) {
    PassageFixture f("passage_2");
    f.Activate();
    TransportComponent* t = f.AddVehicle(0);
    auto* m = t->GetComponent<TransportLinearMovementController>();
    ASSERT_NE(m, nullptr);
    // The share is read once, wherever the vehicle is after two minutes, so only its range can be
    // checked.
    f.RunSeconds(120.0);
    EXPECT_GT(t->CompletedTrips(), 2);
    EXPECT_GE(m->PathСompleteness(), 0.0f);
    EXPECT_LE(m->PathСompleteness(), 1.0f);
}

// Balloon legs on the balloon passage: the reported share of the leg done, measured in the
// direction of travel, and the basket hanging upright all the way.
#include "transport/PassageFixture.h"

#include "transport/EllipsTrajectoryComponent.h"
#include "transport/EllipseMovementBalloonController.h"

#include <cmath>

using passagetest::PassageFixture;

TEST(Movement, BalloonReportsTheShareOfItsLegAndStaysUpright) {
    struct Case {
        bool clockwise;
        float start, end;
    } cases[] = {
        {true, 1.0f, 5.0f},  // clockwise the long way round: 2.28 rad
        {true, 0.3f, 6.0f},  // clockwise across angle 0
        {false, 6.0f, 0.4f}, // counter-clockwise across angle 0
        {false, 1.0f, 4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "clockwise=" << c.clockwise << " " << c.start << "->" << c.end);
        PassageFixture f("passage_3");
        f.Activate();
        TransportComponent* t = f.AddVehicle(0);
        auto* m = t->GetComponent<EllipseMovementBalloonController>();
        ASSERT_NE(m, nullptr) << "the balloon template names the balloon controller";
        Pier* pier = t->Pierces().front();
        pier->GetComponent<EllipsTrajectoryComponent>()->SetTargetAlpha(c.end);
        m->_isClockwise = c.clockwise;
        m->SetCurrentAlpha(c.start);
        m->SetTarget(pier);
        const float length = m->ArcLeft();
        EXPECT_NEAR(m->TrajectoryLength(), length, 1e-5f);
        std::vector<float> shares;
        m->OnRemainPathChanged.Add(&shares, "test", [&](float s) {
            shares.push_back(s);
            // The share matches the arc still to go, whichever way the balloon turns.
            EXPECT_NEAR(s, 1.0f - m->ArcLeft() / length, 1e-3f);
            const platform::Quaternion q = m->transform().rotation();
            EXPECT_NEAR(std::fabs(q.w), 1.0f, 1e-6f) << "the basket tilted";
        });
        bool arrived = false;
        m->Move([&arrived] { arrived = true; });
        for (int i = 0; i < 60 * 60 && !arrived; ++i) m->Step(1.0f / 60);
        ASSERT_TRUE(arrived);
        ASSERT_GT(shares.size(), 10u);
        for (std::size_t i = 1; i < shares.size(); ++i) EXPECT_GE(shares[i], shares[i - 1]);
        EXPECT_FLOAT_EQ(shares.back(), 1.0f);
    }
}

// The rating request: the level-7 trigger and its pause, one flow at a time, failures by name.
#include "core/GameEvents.h"
#include "platform/object.h"
#include "platform/review.h"
#include "services/RateUs.h"
#include "services/RateUsComponent.h"
#include "services/ServicesFixture.h"

using Modules::RateUs::RateUs;
using Quavelo::RateUsComponent;

namespace {
// At namespace scope because the CurrentLevel lambda captures nothing. The value carries over
// between tests, so CloseAt sets it before each raise.
int gLevel = 1;

struct RateUsTest : servicestest::ServicesFixture {
    // Bound when the fixture is constructed, before SetUp makes the engine, so Instance() has to
    // return the same object throughout.
    platform::ReviewStandIn& review = platform::ReviewStandIn::Instance();
    void SetUp() override {
        // The base goes first: the objects created below need its engine.
        ServicesFixture::SetUp();
        RateUsComponent::CurrentLevel = [] { return gLevel; };
        platform::GameObject::Create("RateUs")->AddComponent<RateUs>();
        platform::GameObject::Create("Rate")->AddComponent<RateUsComponent>();
        engine->RunFrame();
    }
    void TearDown() override {
        // The hook is static, so it is cleared here rather than left for other tests.
        RateUsComponent::CurrentLevel = nullptr;
        ServicesFixture::TearDown();
    }
    // The level is written before the raise, so a handler that asks for it during the event
    // already sees the new one.
    void CloseAt(int level) {
        gLevel = level;
        GameEvents::OnLevelUpPopupClosed.Raise();
    }
    // Adding 0.5 rounds to the nearest frame; a product such as 113.999 for 1.9 s would otherwise
    // be cut to 113 instead of 114.
    void Seconds(double s) { engine->RunFrames(static_cast<int>(s * 60.0 + 0.5)); }
};
} // namespace

TEST_F(RateUsTest, OnlyTheTargetLevelAsksAfterThePause) {
    struct Row {
        int level;
        int requests;
    };
    for (const Row row : {Row{6, 0}, Row{8, 0}, Row{7, 1}}) {
        SCOPED_TRACE(row.level);
        // The rows share one fixture, so the counts of the row before must be cleared.
        review.Reset();
        CloseAt(row.level);
        Seconds(1.9);
        EXPECT_EQ(review.RequestCount(), 0) << "never before the pause";
        // 1.9 s and 0.3 s make 132 frames, or 2.2 s, just past the pause. The further 0.1 s leaves
        // 6 frames for the launch that follows a request.
        Seconds(0.3);
        EXPECT_EQ(review.RequestCount(), row.requests);
        Seconds(0.1);
        EXPECT_EQ(review.LaunchCount(), row.requests);
    }
}

TEST_F(RateUsTest, ASecondCloseWithinThePauseRestartsTheWait) {
    CloseAt(7);
    Seconds(1.5);
    CloseAt(7);
    Seconds(1.5);
    // 3.0 s have passed since the first close but only 1.5 s since the second. The next 0.7 s
    // bring the second wait to 2.2 s, and the two closes together give one request.
    EXPECT_EQ(review.RequestCount(), 0);
    Seconds(0.7);
    EXPECT_EQ(review.RequestCount(), 1);
}

TEST_F(RateUsTest, ASecondRateUsRemovesItselfAndTwoRequestsGiveOneFlow) {
    RateUs* first = RateUs::Instance();
    platform::GameObject::Create("RateUs2")->AddComponent<RateUs>();
    engine->RunFrame();
    EXPECT_EQ(RateUs::Instance(), first);
    platform::LogCapture log;
    first->RequestReview();
    // No frame runs between the two calls, so the first flow is still open when the second
    // arrives.
    first->RequestReview();
    engine->RunFrames(4);
    EXPECT_EQ(review.RequestCount(), 1);
    EXPECT_EQ(review.LaunchCount(), 1);
    EXPECT_TRUE(log.Contains("already running; request ignored"));
    first->RequestReview();
    engine->RunFrames(4);
    EXPECT_EQ(review.RequestCount(), 2) << "a finished flow lets the next one run";
}

TEST_F(RateUsTest, FailuresAreLoggedByTheirCode) {
    platform::LogCapture log;
    review.SetRequestOutcome("PlayStoreNotFound");
    RateUs::Instance()->RequestReview();
    engine->RunFrames(4);
    EXPECT_TRUE(log.Contains("RateUs: PlayStoreNotFound"));
    EXPECT_EQ(review.LaunchCount(), 0) << "no launch after a failed request";
    // Outcomes stay as set until changed, so the request must succeed again for the flow to reach
    // the failing launch.
    review.SetRequestOutcome("NoError");
    review.SetLaunchOutcome("InternalError");
    RateUs::Instance()->RequestReview();
    engine->RunFrames(4);
    EXPECT_TRUE(log.Contains("RateUs: InternalError"));
}

TEST_F(RateUsTest, WithoutRateUsTheRequestIsSkipped) {
    platform::GameObject::Destroy(&RateUs::Instance()->gameObject());
    // The frame lets the destruction take effect before the level closes, so that no instance is
    // found when the pause ends.
    engine->RunFrame();
    platform::LogCapture log;
    CloseAt(7);
    Seconds(2.5);
    EXPECT_TRUE(log.Contains("no RateUs in this run; rating request skipped"));
    EXPECT_EQ(review.RequestCount(), 0);
}

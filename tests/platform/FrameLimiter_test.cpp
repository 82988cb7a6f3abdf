// The frame limiter on a made-up clock: the waits it asks for hold the target rate, a late
// frame is made good by the next one, a long stall starts a new chain instead of a burst, and
// the report counts what was let through.
#include "platform/frame_limiter.h"

#include <gtest/gtest.h>

namespace {
using platform::FrameLimiter;
using namespace std::chrono;
using Ns = FrameLimiter::Duration;

// Runs `frames` frames whose own work takes `work` each and returns the time they spanned.
Ns RunFrames(FrameLimiter& limiter, Ns& now, int frames, int fps, Ns work) {
    const Ns begin = now;
    for (int i = 0; i < frames; ++i) {
        now += limiter.Plan(now, fps);
        now += work;
    }
    return now - begin;
}

TEST(FrameLimiter, FastFramesAreHeldToTheTargetRate) {
    struct Case {
        int fps;
        Ns work;
    };
    for (const Case c : {Case{60, microseconds(200)}, Case{60, milliseconds(5)},
                         Case{300, microseconds(100)}, Case{30, milliseconds(20)}}) {
        FrameLimiter limiter;
        Ns now = seconds(100);
        const Ns span = RunFrames(limiter, now, 601, c.fps, c.work);
        // 600 periods between the first and the last frame start, plus the last frame's work.
        const double seconds = duration<double>(span - c.work).count();
        EXPECT_NEAR(600.0 / seconds, c.fps, 0.01) << c.fps << " fps, work " << c.work.count();
    }
}

TEST(FrameLimiter, NoTargetNeverWaits) {
    FrameLimiter limiter;
    for (int fps : {0, -1}) EXPECT_EQ(limiter.Plan(seconds(1), fps), Ns{});
}

TEST(FrameLimiter, ALateFrameIsMadeGoodAndAStallStartsANewChain) {
    FrameLimiter limiter;
    const Ns period = duration_cast<Ns>(duration<double>(1.0 / 60.0));
    Ns now = seconds(10);
    EXPECT_EQ(limiter.Plan(now, 60), Ns{});
    // Woke 5 ms late: no wait now, and the next frame keeps the original beat.
    now += period + milliseconds(5);
    EXPECT_EQ(limiter.Plan(now, 60), Ns{});
    now += milliseconds(1);
    const double waitMs = duration<double, std::milli>(limiter.Plan(now, 60)).count();
    const double expectedMs = duration<double, std::milli>(period - milliseconds(6)).count();
    EXPECT_NEAR(waitMs, expectedMs, 1e-3);
    // A half-second stall: the next frames come a full period apart, not all at once.
    now += milliseconds(500);
    EXPECT_EQ(limiter.Plan(now, 60), Ns{});
    EXPECT_GT(limiter.Plan(now, 60), period - microseconds(1));
}

TEST(FrameLimiter, ReportCountsFramesAndTheSlowestGap) {
    FrameLimiter limiter;
    Ns now = seconds(5);
    FrameLimiter::Report report;
    EXPECT_FALSE(limiter.TakeReport(now, seconds(10), report));
    RunFrames(limiter, now, 300, 60, microseconds(300));
    now += milliseconds(100); // one slow frame
    RunFrames(limiter, now, 300, 60, microseconds(300));
    EXPECT_FALSE(limiter.TakeReport(now, seconds(20), report));
    ASSERT_TRUE(limiter.TakeReport(now, seconds(10), report));
    EXPECT_EQ(report.frames, 600);
    EXPECT_NEAR(report.fps, 60.0, 1.5);
    EXPECT_NEAR(report.slowestFrameMs, 100.3, 0.5);
    EXPECT_FALSE(limiter.TakeReport(now, seconds(10), report));
}

} // namespace

// Holds a window's frames to the target frame rate on the monotonic clock, whether or not the
// swap waits for a vertical blank (a virtual display or a driver that ignores the swap interval
// never blocks, and the loop would otherwise spin as fast as the renderer allows). Deadlines
// follow each other at one period, so a late wake-up is made good by the next frame and the
// average holds; a frame more than a period late starts a new chain instead of a burst.
// It also counts the frames it let through, for the window's frame statistics line.
#pragma once

#include <chrono>

namespace platform {

class FrameLimiter {
public:
    using Duration = std::chrono::nanoseconds;

    // The time from `now` until the next frame may start, booking that start. Zero when the
    // frame may start at once (or when there is no target).
    Duration Plan(Duration now, int targetFrameRate);

    // Frames started and the longest gap between two of them since the last report; true
    // when at least `every` passed since then (or since the first frame).
    struct Report {
        double fps = 0.0;
        double slowestFrameMs = 0.0;
        int frames = 0;
    };
    bool TakeReport(Duration now, Duration every, Report& out);

private:
    Duration _deadline{};
    Duration _lastStart{};
    Duration _reportStart{};
    Duration _slowest{};
    int _frames = 0;
    bool _started = false;
};

// Waits on the steady clock until `deadline`: sleeps most of the way, then yields through the
// last fraction of a millisecond that a sleep may overshoot.
void WaitUntil(std::chrono::steady_clock::time_point deadline);

} // namespace platform

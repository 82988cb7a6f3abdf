// The frame limiter's deadlines and its statistics (see frame_limiter.h).
#include "platform/frame_limiter.h"

#include <algorithm>
#include <thread>

namespace platform {

// Plan books each frame's start and returns how long to wait for it, while TakeReport turns the
// booked starts into statistics. Both share the frame count, slowest gap and report start, and
// expect times from one clock.
FrameLimiter::Duration FrameLimiter::Plan(Duration now, int targetFrameRate) {
    Duration start = now;
    Duration wait{};
    if (targetFrameRate > 0) {
        const Duration period = std::chrono::duration_cast<Duration>(
            std::chrono::duration<double>(1.0 / static_cast<double>(targetFrameRate)));
        if (!_started || now - _deadline >= period) {
            // First frame, or so late that catching up would be a burst: a new chain.
            _deadline = now;
        }
        if (now < _deadline) {
            wait = _deadline - now;
            start = _deadline;
        }
        // Advances from the deadline, not from now. At 50 fps (20 ms) with a deadline of 40, a
        // call at 45 starts at once and the next deadline is 60, not 65.
        _deadline += period;
    }
    if (_started) {
        _slowest = std::max(_slowest, start - _lastStart);
    } else {
        _reportStart = start;
    }
    _started = true;
    _lastStart = start;
    ++_frames;
    return wait;
}

bool FrameLimiter::TakeReport(Duration now, Duration every, Report& out) {
    if (!_started || now - _reportStart < every) return false;
    const double seconds = std::chrono::duration<double>(now - _reportStart).count();
    out.frames = _frames;
    out.fps = seconds > 0.0 ? _frames / seconds : 0.0;
    out.slowestFrameMs = std::chrono::duration<double, std::milli>(_slowest).count();
    _frames = 0;
    // _lastStart is kept, so a gap spanning two reports counts in the later one.
    _slowest = {};
    _reportStart = now;
    return true;
}

void WaitUntil(std::chrono::steady_clock::time_point deadline) {
    using namespace std::chrono;
    // The margin left for yielding; shorter waits skip the sleep.
    constexpr auto spin = microseconds(500);
    if (steady_clock::now() + spin < deadline) std::this_thread::sleep_until(deadline - spin);
    while (steady_clock::now() < deadline) std::this_thread::yield();
}

} // namespace platform

// Storage and accessors of the frame clocks.
#include "platform/time.h"

#include "platform/log.h"

#include <cmath>

namespace platform {
namespace {
// The one copy of the clocks: the accessors below read it, and the engine writes it through
// MutableTime.
detail::TimeState gTime;
} // namespace

namespace detail {
TimeState& MutableTime() {
    return gTime;
}
// Settings go back to their defaults along with the totals: time scale 1, fixed step 0.02 s, no
// target frame rate.
void ResetTime() {
    gTime = TimeState{};
}
} // namespace detail

float Time::deltaTime() {
    return gTime.inFixedStep ? gTime.fixedDeltaTime : static_cast<float>(gTime.delta);
}
float Time::unscaledDeltaTime() {
    return static_cast<float>(gTime.unscaledDelta);
}
// Floats near 36000 s are about 0.004 s apart, so after ten hours use timeAsDouble for fine
// differences.
float Time::time() {
    return static_cast<float>(gTime.time);
}
float Time::unscaledTime() {
    return static_cast<float>(gTime.unscaledTime);
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(gTime.realtime);
}
float Time::timeScale() {
    return gTime.timeScale;
}
void Time::SetTimeScale(float scale) {
    // NaN compares false with everything, so isfinite has to catch it. Zero is accepted and stops
    // game time.
    if (!std::isfinite(scale) || scale < 0.0f) {
        Log::Errorf("time", "refused time scale {}", scale);
        return;
    }
    gTime.timeScale = scale;
}
float Time::fixedDeltaTime() {
    return gTime.fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float seconds) {
    // Zero is refused here, unlike for the time scale. A refused value leaves the previous step in
    // force.
    if (!std::isfinite(seconds) || seconds <= 0.0f) {
        Log::Errorf("time", "refused fixed step {}", seconds);
        return;
    }
    gTime.fixedDeltaTime = seconds;
}
float Time::maximumDeltaTime() {
    return gTime.maximumDeltaTime;
}
void Time::SetMaximumDeltaTime(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0f) {
        Log::Errorf("time", "refused maximum frame time {}", seconds);
        return;
    }
    gTime.maximumDeltaTime = seconds;
}
std::int64_t Time::frameCount() {
    return gTime.frameCount;
}
int Time::targetFrameRate() {
    return gTime.targetFrameRate;
}
// Stored unchecked, so readers must treat 0 and -1 alike as no target.
void Time::SetTargetFrameRate(int fps) {
    gTime.targetFrameRate = fps;
}
double Time::timeAsDouble() {
    return gTime.time;
}
double Time::unscaledTimeAsDouble() {
    return gTime.unscaledTime;
}

} // namespace platform

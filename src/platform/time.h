// Frame time as game code reads it: scaled and unscaled deltas, running totals, the time scale,
// the fixed step and the target frame rate. Totals are summed in double and read as float, so
// long sessions keep their precision. The engine advances these once per frame.
#pragma once

#include <cstdint>

namespace platform {

class Time {
public:
    // Game time of this frame (unscaled × timeScale); inside FixedUpdate, fixedDeltaTime.
    static float deltaTime();
    static float unscaledDeltaTime();
    // Game time since start-up.
    static float time();
    static float unscaledTime();
    // Wall time since the engine started; on the headless backend the summed frame times, so
    // seeded runs stay reproducible.
    static float realtimeSinceStartup();

    static float timeScale();
    // Negative or non-finite values are refused and logged.
    static void SetTimeScale(float scale);

    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);

    // Frames started since the engine started; 0 before the first frame.
    static std::int64_t frameCount();

    // -1 (the default) or 0 means "no target"; headless frames then last 1/60 s.
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);

    // Full-precision totals for the scheduler.
    static double timeAsDouble();
    static double unscaledTimeAsDouble();
};

namespace detail {
// Written by the engine only.
struct TimeState {
    double unscaledDelta = 0.0;
    double delta = 0.0;
    double time = 0.0;
    double unscaledTime = 0.0;
    double realtime = 0.0;
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    std::int64_t frameCount = 0;
    std::int64_t fixedStepCount = 0;
    int targetFrameRate = -1;
    bool inFixedStep = false;
};
TimeState& MutableTime();
void ResetTime();
} // namespace detail

} // namespace platform

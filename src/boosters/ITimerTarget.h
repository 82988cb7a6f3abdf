// The timed side of a booster, for the panels that show a countdown: the full duration, the
// time left, and a tick per change.
#pragma once

#include "platform/event.h"

class ITimerTarget {
public:
    virtual ~ITimerTarget() = default;

    // The settings' full duration.
    virtual float BaseTime() const = 0;
    virtual float GetRemainTime() const = 0;

    // (full duration, time left)
    platform::Event<float, float> OnRemainActiveTimeChanged;
    platform::Event<> OnTimerComplete;
};

// Delayed callbacks on game time. Each call is a routine on the delay manager's object, so
// pending calls die silently with that object (a scene unload drops them); they cannot be
// cancelled otherwise.
#pragma once

#include "core/SceneSingleton.h"
#include "platform/routine.h"

#include <functional>

class DelayManager : public SceneSingleton<DelayManager> {
public:
    // Runs onComplete after `delay` seconds of scaled game time, never inside this call: a
    // delay of 0 runs on the next frame. A missing callback does nothing when it fires.
    void CallAfterDelay(float delay, std::function<void()> onComplete);

private:
    static platform::Routine DelayRoutine(float delay, std::function<void()> onComplete);
};

// The delay routine behind DelayManager::CallAfterDelay.
#include "core/DelayManager.h"

void DelayManager::CallAfterDelay(float delay, std::function<void()> onComplete) {
    StartRoutine(DelayRoutine(delay, std::move(onComplete)));
}

// The parameters are taken by value so the coroutine frame owns the callback after CallAfterDelay
// has returned.
platform::Routine DelayManager::DelayRoutine(float delay, std::function<void()> onComplete) {
    co_await platform::WaitSeconds(delay);
    if (onComplete) onComplete();
}

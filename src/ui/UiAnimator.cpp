// UiAnimator: trigger bookkeeping.
#include "ui/UiAnimator.h"

// Stores the count and the name before raising OnTrigger, so a subscriber that reads TriggerCount
// or LastTrigger already sees this trigger.
void UiAnimator::SetTrigger(std::string_view name) {
    ++_triggerCount;
    _lastTrigger.assign(name.data(), name.size());
    OnTrigger.Raise(_lastTrigger);
}

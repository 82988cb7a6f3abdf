// The animator seam of UI helpers: named triggers fired at a node. The engine has no animation
// clips yet, so a trigger is counted and announced; a clip player subscribes to OnTrigger.
#pragma once

#include "platform/component.h"
#include "platform/event.h"

#include <string>
#include <string_view>

class UiAnimator : public platform::Component {
public:
    void SetTrigger(std::string_view name);

    int TriggerCount() const { return _triggerCount; }
    const std::string& LastTrigger() const { return _lastTrigger; }

    platform::Event<const std::string&> OnTrigger;

private:
    int _triggerCount = 0;
    std::string _lastTrigger;
};

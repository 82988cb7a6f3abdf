// A countdown bar for a timer (a running booster): visible while time is left, its fill rect
// shrinking from the authored size to zero width as the time runs out.
#pragma once

#include "platform/component.h"
#include "platform/math.h"

class ITimerTarget;

namespace platform::ui {
class RectTransform;
}

class TimerProgressBar : public platform::Component {
public:
    TimerProgressBar(platform::ui::RectTransform* fill, platform::Vector2 sizeDelta)
        : _fill(fill), _sizeDelta(sizeDelta) {}

    // The target must outlive the bar, or be let go first with Initialize(nullptr).
    void Initialize(ITimerTarget* target);
    void OnDestroy() override;

    // The fill's size at `remain` of `base` seconds: width from 0 to the authored width, the
    // authored height throughout; a base of 0 or less counts as no time left.
    static platform::Vector2 FillSize(platform::Vector2 sizeDelta, float remain, float base);

private:
    void OnRemainChanged(float base, float remain);
    void Unbind();

    platform::ui::RectTransform* _fill;
    platform::Vector2 _sizeDelta;
    ITimerTarget* _target = nullptr;
};

// TimerProgressBar: follows one timer target at a time.
#include "ui/TimerProgressBar.h"

#include "boosters/ITimerTarget.h"
#include "platform/object.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

// Ties the fill's width and the object's visibility to one timer target. Initialize lets go of the
// old target, listens to the new one and sets the first state itself; later changes come through
// OnRemainChanged. The handler captures this, so OnDestroy must unbind.
platform::Vector2 TimerProgressBar::FillSize(platform::Vector2 sizeDelta, float remain,
                                             float base) {
    float t = base > 0.0f ? remain / base : 0.0f;
    // std::clamp lets NaN through, so it is replaced first.
    if (std::isnan(t)) t = 0.0f;
    // 15 of 60 seconds gives 0.25, so an authored width of 200 becomes 50; more time than the base
    // stays at full width.
    t = std::clamp(t, 0.0f, 1.0f);
    return {sizeDelta.x * t, sizeDelta.y};
}

void TimerProgressBar::Initialize(ITimerTarget* target) {
    Unbind();
    _target = target;
    if (_target == nullptr) {
        gameObject().SetActive(false);
        return;
    }
    _target->OnRemainActiveTimeChanged.Add(
        this, "bar", [this](float base, float remain) { OnRemainChanged(base, remain); });
    const float remain = _target->GetRemainTime();
    if (_fill != nullptr) _fill->SetSizeDelta(FillSize(_sizeDelta, remain, _target->BaseTime()));
    gameObject().SetActive(remain > 0.0f);
}

void TimerProgressBar::OnRemainChanged(float base, float remain) {
    // The object may be hidden, so the bar follows even while inactive; zero keeps the state.
    if (remain > 0.0f && !gameObject().activeSelf()) gameObject().SetActive(true);
    if (remain < 0.0f && gameObject().activeSelf()) gameObject().SetActive(false);
    if (_fill != nullptr) _fill->SetSizeDelta(FillSize(_sizeDelta, remain, base));
}

void TimerProgressBar::Unbind() {
    if (_target != nullptr) _target->OnRemainActiveTimeChanged.Remove(this, "bar");
    _target = nullptr;
}

void TimerProgressBar::OnDestroy() {
    Unbind();
}

// The running booster's countdown button.
#include "boosters/hud/BoosterButton.h"

#include "boosters/ContinentBoostersController.h"
#include "boosters/IBooster.h"
#include "boosters/ITimerTarget.h"
#include "platform/object.h"
#include "platform/ui/text.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace Booster {

// Minutes are not wrapped into hours: 3725 s gives 62:05 and 6000 s gives 100:00. The returned
// view points into `out`, is valid only as long as that buffer is unchanged, and has no
// terminating zero.
std::string_view FormatRemaining(float remaining, char* out, std::size_t size) {
    // A finished timer reads 00:00, never a negative count.
    const double r = std::isfinite(remaining) ? std::max(0.0, static_cast<double>(remaining)) : 0.0;
    const auto minutes = static_cast<long long>(r / 60.0);
    const auto seconds = static_cast<long long>(r - static_cast<double>(minutes) * 60.0);
    const auto result = fmt::format_to_n(out, size, "{:02}:{:02}", minutes, seconds);
    // The formatter reports the full length even when the text was cut, so the view is limited to
    // the buffer.
    return {out, std::min(result.size, size)};
}

void BoosterButton::Initialize(IBooster* booster,
                               platform::Ref<ContinentBoostersController> owner) {
    // Must run before _owned and _owner change, since it uses them to decide whether the previous
    // booster may still be touched.
    Unfollow();
    // Remembered separately, because an empty _owner alone cannot tell "no owner was given" from
    // "the owner is gone".
    _owned = owner.Get() != nullptr;
    _owner = owner;
    Follow(dynamic_cast<ITimerTarget*>(booster));
    UpdateShown();
}

void BoosterButton::Follow(ITimerTarget* target) {
    _timerTarget = target;
    // Forgets the previous timer's second, so the first ShowRemaining writes the label even if
    // both timers stand at the same second.
    _shownSecond = -1;
    if (_timerTarget == nullptr) return;
    _timerTarget->OnRemainActiveTimeChanged.Add(this, &BoosterButton::OnRemainChanged);
    _timerTarget->OnTimerComplete.Add(this, &BoosterButton::OnTimerComplete);
    ShowRemaining(_timerTarget->GetRemainTime());
}

void BoosterButton::Unfollow() {
    if (_timerTarget == nullptr) return;
    if (_owned && _owner.Get() == nullptr) {
        // Its continent went first, and the booster with it.
        _timerTarget = nullptr;
        return;
    }
    _timerTarget->OnRemainActiveTimeChanged.Remove(this, &BoosterButton::OnRemainChanged);
    _timerTarget->OnTimerComplete.Remove(this, &BoosterButton::OnTimerComplete);
    _timerTarget = nullptr;
}

void BoosterButton::UpdateShown() {
    const bool shown = _timerTarget != nullptr && _timerTarget->GetRemainTime() > 0.0f;
    gameObject().SetActive(shown);
}

void BoosterButton::ShowRemaining(float remaining) {
    const double r = std::isfinite(remaining) ? static_cast<double>(remaining) : 0.0;
    const auto second = static_cast<std::int64_t>(r);
    // A change from 65.9 to 65.2 stays at 65 and stops here; 64.9 goes on and writes 01:04.
    if (second == _shownSecond) return;
    _shownSecond = second;
    const std::string_view text = FormatRemaining(remaining, _buffer, sizeof _buffer);
    if (_timerLabel != nullptr) _timerLabel->SetText(text);
}

void BoosterButton::OnRemainChanged(const float&, const float& remaining) {
    ShowRemaining(remaining);
}

void BoosterButton::OnTimerComplete() {
    // The booster leaves its list after this: nothing more to follow.
    Unfollow();
    UpdateShown();
}

void BoosterButton::OnDisable() {
    // The same owner check as in Unfollow: with the owner gone, the target pointer must not be
    // followed.
    if (_timerTarget != nullptr && !(_owned && _owner.Get() == nullptr))
        _timerTarget->OnTimerComplete.Remove(this, &BoosterButton::OnTimerComplete);
}

void BoosterButton::OnDestroy() {
    Unfollow();
}

} // namespace Booster

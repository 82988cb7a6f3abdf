// The HUD button of one running timed booster: its remaining time as "mm:ss", rewritten only
// when the whole second changes, and hidden once the booster's timer is done.
#pragma once

#include "boosters/BoosterType.h"
#include "platform/component.h"
#include "platform/handle.h"

#include <cstdint>
#include <string_view>

class ContinentBoostersController;
class IBooster;
class ITimerTarget;

namespace platform::ui {
class Text;
}

namespace Booster {

// "{0:00}:{1:00}": whole minutes and the seconds left over, each truncated (125.7 s → 02:05).
// Writes into `out` (at least 16 characters) and returns the text.
std::string_view FormatRemaining(float remaining, char* out, std::size_t size);

class BoosterButton : public platform::Component {
public:
    BoosterButton(BoosterType boosterType, platform::ui::Text* timerLabel)
        : _boosterType(boosterType), _timerLabel(timerLabel) {}

    BoosterType Type() const { return _boosterType; }

    // Follows the booster's timer (none: the button hides). `owner` holds the booster: once it
    // is gone the booster is not touched again.
    void Initialize(IBooster* booster, platform::Ref<ContinentBoostersController> owner = nullptr);
    // A remaining-time change: the label, when the whole second differs from the last one shown.
    void ShowRemaining(float remaining);

    void OnDisable() override;
    void OnDestroy() override;

private:
    void Follow(ITimerTarget* target);
    void Unfollow();
    void UpdateShown();
    void OnRemainChanged(const float& full, const float& remaining);
    void OnTimerComplete();

    BoosterType _boosterType;
    platform::ui::Text* _timerLabel;
    ITimerTarget* _timerTarget = nullptr;
    platform::Ref<ContinentBoostersController> _owner;
    bool _owned = false;
    std::int64_t _shownSecond = -1;
    char _buffer[16] = {};
};

} // namespace Booster

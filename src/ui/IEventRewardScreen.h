// The contract of the reward boxes a passage event opens: once the panel is open, the event
// hands it the reward it pays out. Finding the box by panel id goes through the panel manager.
#pragma once

#include <cstdint>

namespace Modules::UI {
class UI;
}

class IEventRewardScreen {
public:
    virtual ~IEventRewardScreen() = default;
    // Starts a fresh box for `reward`: whatever the previous one had pending pays nothing.
    virtual void Initialize(double reward) = 0;

    // The box with panel id `panelId` among the manager's screens (inactive ones included), or
    // null when no screen with that id is a reward box.
    static IEventRewardScreen* Find(const Modules::UI::UI& ui, int panelId);
    // What a passage event does with its box: opens the panel, then hands the box the reward.
    // False (logged) when the opened panel is not a reward box.
    static bool OpenWithReward(Modules::UI::UI& ui, int panelId, double reward);

    // The whole-number part of a reward for the boxes that pay a 32-bit currency. NaN gives 0
    // and a value beyond the range is clamped to it; both are logged under `tag`.
    static std::int32_t WholeReward(double reward, const char* tag);
};

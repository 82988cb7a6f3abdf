// The hard-currency reward box: the whole-number part of a passage event's reward, added to the
// player's hard currency by the claim button, once per box. Its ×5 button shows five times the
// reward and does nothing.
#pragma once

#include "platform/event.h"
#include "ui/GUIScreen.h"
#include "ui/IEventRewardScreen.h"
#include "ui/RewardedClaim.h"

#include <cstdint>

namespace platform::ui {
class Button;
class Text;
} // namespace platform::ui

class HardBoxScreen : public Modules::UI::GUIScreen, public IEventRewardScreen {
public:
    struct Parts {
        platform::ui::Text* rewardLabel = nullptr;
        platform::ui::Text* rewardLabelX5 = nullptr;
        platform::ui::Button* claimButton = nullptr;
        platform::ui::Button* claimX5Button = nullptr;
    };

    explicit HardBoxScreen(Parts parts);

    void Initialize(double reward) override;
    void OnClaimClicked();
    void OnClaimX5Clicked() {}

    std::int32_t RewardValue() const { return _rewardValue; }
    bool IsClaimed() const { return _claim.IsClaimed(); }

    static inline platform::Event<> OnHide;

    void OnEnable() override;
    void OnDisable() override;

private:
    Parts _parts;
    std::int32_t _rewardValue = 0;
    RewardedClaim _claim;
    bool _listening = false;
};

// The tool box a passage event can open: it only shows the reward, and its close button tells
// the event's helicopter that the box went without a claim.
#pragma once

#include "platform/event.h"
#include "ui/GUIScreen.h"
#include "ui/IEventRewardScreen.h"

#include <cstdint>

namespace platform::ui {
class Button;
}

class ToolBoxScreen : public Modules::UI::GUIScreen, public IEventRewardScreen {
public:
    struct Parts {
        platform::ui::Button* claimButton = nullptr;
        platform::ui::Button* closeButton = nullptr;
    };

    explicit ToolBoxScreen(Parts parts);

    void Initialize(double reward) override;
    void OnClaimClicked() {}
    void OnCloseClicked();

    std::int32_t RewardValue() const { return _rewardValue; }

    // The flag is whether the box was claimed; the close button always reports false.
    static inline platform::Event<bool> OnHide;
    // Nothing raises it yet; the helicopter event may listen to it.
    static inline platform::Event<> OnHelicopterActivated;

    void OnEnable() override;
    void OnDisable() override;

private:
    Parts _parts;
    std::int32_t _rewardValue = 0;
    bool _listening = false;
};

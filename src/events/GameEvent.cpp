// The pass event's reward box.
#include "events/GameEvent.h"

#include "platform/log.h"
#include "ui/IEventRewardScreen.h"
#include "ui/UI.h"

// Opens the reward panel for a pass event, returning false at once when no UI instance exists and
// otherwise passing on OpenWithReward's result.
bool GameEventPass::ShowPopup() const {
    Modules::UI::UI* ui = Modules::UI::UI::Instance();
    if (ui == nullptr) {
        platform::Log::Errorf("events", "no panel manager; pass reward {} lost", RewardValue);
        return false;
    }
    return IEventRewardScreen::OpenWithReward(*ui, popupPanelId, RewardValue);
}

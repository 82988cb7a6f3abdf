// Looking up a reward box among the panel manager's screens.
#include "ui/IEventRewardScreen.h"

#include "platform/log.h"
#include "ui/GUIScreen.h"
#include "ui/ScreenUtils.h"
#include "ui/UI.h"

#include <cmath>
#include <limits>

// Opens a reward panel by id and hands it its reward. Find casts the screen with that id to this
// interface and gives null when it is no reward box, which OpenWithReward logs and reports as
// false. WholeReward turns the double into a 32-bit amount.
IEventRewardScreen* IEventRewardScreen::Find(const Modules::UI::UI& ui, int panelId) {
    return dynamic_cast<IEventRewardScreen*>(Utils::GetScreenById(ui, panelId));
}

bool IEventRewardScreen::OpenWithReward(Modules::UI::UI& ui, int panelId, double reward) {
    ui.Open(panelId);
    IEventRewardScreen* box = Find(ui, panelId);
    if (box == nullptr) {
        platform::Log::Errorf("IEventRewardScreen",
                              "panel {} ({}) is no reward box; reward {} lost",
                              Modules::UI::PanelName(panelId), panelId, reward);
        return false;
    }
    box->Initialize(reward);
    return true;
}

std::int32_t IEventRewardScreen::WholeReward(double reward, const char* tag) {
    constexpr double LOW = std::numeric_limits<std::int32_t>::min();
    constexpr double HIGH = std::numeric_limits<std::int32_t>::max();
    // NaN must be caught first: it would pass both range comparisons below and reach the cast,
    // where its result is undefined.
    if (std::isnan(reward)) {
        platform::Log::Error(tag, "reward is not a number; the box pays 0");
        return 0;
    }
    // Cutting the fraction before the range check lets 2147483647.9 pass as 2147483647; -3.7
    // becomes -3.
    const double whole = std::trunc(reward);
    // Infinities stay infinite through trunc and are clamped here.
    if (whole < LOW || whole > HIGH) {
        platform::Log::Errorf(tag, "reward {} is outside the currency's range; clamped", reward);
        return whole < LOW ? std::numeric_limits<std::int32_t>::min()
                           : std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(whole);
}

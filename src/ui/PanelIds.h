// The ids of every panel. They travel as plain integers through the panel manager; the values
// are fixed (21 and 25 are unused).
#pragma once

namespace Modules::UI {

enum class PanelIds : int {
    None = 0,
    Main = 1,
    LvlUpPopup = 2,
    ResetProgress = 3,
    SoftBox = 4,
    HardBox = 5,
    ToolBox = 6,
    OfflineReward = 7,
    InTheFuture = 8,
    CrewScreen = 9,
    DebudPanel = 10,
    InfoPanel = 11,
    BoosterAutotapPanel = 12,
    BoosterTimePanel = 13,
    BoosterIncomePanel = 14,
    UnlockLocation = 15,
    PassageHousePier = 16,
    PassageHouseLightHouse = 17,
    PassageHouseHangar = 18,
    UnlockContinent = 19,
    ContinentInfo = 20,
    CloudBox = 22,
    Settings = 23,
    NotificationPanel = 24,
    WelcomeMessagePanel = 100,
    TapToSpeedUp = 101,
    SwipeTutorialPanel = 102,
};

constexpr int ToInt(PanelIds id) {
    return static_cast<int>(id);
}

} // namespace Modules::UI

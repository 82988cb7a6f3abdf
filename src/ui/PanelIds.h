// The ids of every panel. They travel as plain integers through the panel manager; the values
// are fixed (21 and 25 are unused).
#pragma once

namespace Modules::UI {

// Ties each panel to a fixed integer and offers conversions from member to number and from number
// to printable name. Panels and buttons store the plain int, so code that starts from a member
// goes through ToInt, while PanelName accepts any int, known or not. A new member needs its own
// unused value and a matching case in PanelName.
enum class PanelIds : int {
    // Also the id that a default-constructed Panel or OpenScreenButton carries.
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
    // Written out because 21 is skipped; without the explicit value this member would become 21
    // and the ones after it would shift too.
    CloudBox = 22,
    Settings = 23,
    NotificationPanel = 24,
    // The numbering jumps from 24 to 100, so ids are not contiguous and cannot serve as dense
    // array indices.
    WelcomeMessagePanel = 100,
    TapToSpeedUp = 101,
    SwipeTutorialPanel = 102,
};

// A scoped enum does not convert to int by itself; ToInt(PanelIds::CloudBox) gives 22, and being
// constexpr it also works in constant expressions.
constexpr int ToInt(PanelIds id) {
    return static_cast<int>(id);
}

// The member name of an id, for log lines; "?" for ids outside the enumeration.
constexpr const char* PanelName(int id) {
    // The cast is well defined for any int because the enum's underlying type is fixed. Leaving
    // out a default label lets compilers that check enum switches point out a member without a
    // case.
    switch (static_cast<PanelIds>(id)) {
    case PanelIds::None:
        return "None";
    case PanelIds::Main:
        return "Main";
    case PanelIds::LvlUpPopup:
        return "LvlUpPopup";
    case PanelIds::ResetProgress:
        return "ResetProgress";
    case PanelIds::SoftBox:
        return "SoftBox";
    case PanelIds::HardBox:
        return "HardBox";
    case PanelIds::ToolBox:
        return "ToolBox";
    case PanelIds::OfflineReward:
        return "OfflineReward";
    case PanelIds::InTheFuture:
        return "InTheFuture";
    case PanelIds::CrewScreen:
        return "CrewScreen";
    case PanelIds::DebudPanel:
        // The text repeats the member's spelling exactly, so a logged name can be searched for in
        // the code.
        return "DebudPanel";
    case PanelIds::InfoPanel:
        return "InfoPanel";
    case PanelIds::BoosterAutotapPanel:
        return "BoosterAutotapPanel";
    case PanelIds::BoosterTimePanel:
        return "BoosterTimePanel";
    case PanelIds::BoosterIncomePanel:
        return "BoosterIncomePanel";
    case PanelIds::UnlockLocation:
        return "UnlockLocation";
    case PanelIds::PassageHousePier:
        return "PassageHousePier";
    case PanelIds::PassageHouseLightHouse:
        return "PassageHouseLightHouse";
    case PanelIds::PassageHouseHangar:
        return "PassageHouseHangar";
    case PanelIds::UnlockContinent:
        return "UnlockContinent";
    case PanelIds::ContinentInfo:
        return "ContinentInfo";
    case PanelIds::CloudBox:
        return "CloudBox";
    case PanelIds::Settings:
        return "Settings";
    case PanelIds::NotificationPanel:
        return "NotificationPanel";
    case PanelIds::WelcomeMessagePanel:
        return "WelcomeMessagePanel";
    case PanelIds::TapToSpeedUp:
        return "TapToSpeedUp";
    case PanelIds::SwipeTutorialPanel:
        return "SwipeTutorialPanel";
    }
    // Reached for the gaps such as 21 and 25, for negative numbers and for anything else without a
    // case.
    return "?";
}

} // namespace Modules::UI

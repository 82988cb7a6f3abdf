// The game's tutorials by id. The member names are stored in the preference keys
// ("TutorialCompletedKey" + name), so they are part of the saved data.
#pragma once

#include <array>
#include <optional>
#include <string_view>

enum class TutorialID : int {
    StartGame = 0,
    ShowPassages = 1,
    WelcomeMessage = 2,
    TapToSpeedUp = 3,
    ButtonUpgrade = 4,
    BuyBoatHouse = 5,
    ImproveBoat = 6,
    CloseBoatHouse = 7,
    LevelUpNotification = 8,
    Level2X5 = 9,
    ImproveBoat2 = 10,
    SwipeToTheNextLocation = 11,
    BuyLocation2 = 12,
    UnlockGlobalMapButton = 13,
    BuyNewMap = 14,
};

// Member names in value order.
inline constexpr std::array<std::string_view, 15> TUTORIAL_ID_NAMES = {
    "StartGame",    "ShowPassages",          "WelcomeMessage",
    "TapToSpeedUp", "ButtonUpgrade",         "BuyBoatHouse",
    "ImproveBoat",  "CloseBoatHouse",        "LevelUpNotification",
    "Level2X5",     "ImproveBoat2",          "SwipeToTheNextLocation",
    "BuyLocation2", "UnlockGlobalMapButton", "BuyNewMap",
};

constexpr std::string_view TutorialIDName(TutorialID id) {
    return TUTORIAL_ID_NAMES[static_cast<std::size_t>(id)];
}

// The id whose member name is `name` exactly; none for anything else (content reads ids by name).
constexpr std::optional<TutorialID> TryParseTutorialID(std::string_view name) {
    for (std::size_t i = 0; i < TUTORIAL_ID_NAMES.size(); ++i)
        if (TUTORIAL_ID_NAMES[i] == name) return static_cast<TutorialID>(i);
    return std::nullopt;
}

// The place ids screens pass with every advertisement request; analytics reads them as they are.
#pragma once

namespace QuaveloAdvertising::ADSPlaceIds {
inline constexpr const char* MAIN_UPGRADES = "main_upgrade";
inline constexpr const char* FERRY_EVOLVE = "ferry_evolve";
inline constexpr const char* CREW_EVOLVE = "crew_evolve";
inline constexpr const char* BOOSTER_ACTIVATION = "booster_activatoin";
inline constexpr const char* OFFLINE_INCOME_POPUP = "offline_income_popup";
inline constexpr const char* SOFT_BOX = "soft_box";
inline constexpr const char* LVL_UP_POPUP = "lvl_up_popup";
inline constexpr const char* FREE_UPGRADE = "free_upgrade";
inline constexpr const char* CONTINENT_RESET = "continent_reset";
} // namespace QuaveloAdvertising::ADSPlaceIds

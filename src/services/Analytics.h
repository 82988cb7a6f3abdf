// Analytics event keys and parameter names; the texts are the dashboards' names, so they stay.
#pragma once

namespace QuaveloAnalytics::Analytics {

namespace Keys {
// Holds the exact texts for analytics event names and their parameter names, so that code refers
// to a constant and a mistyped name fails to compile. Being inline, each constant is one object
// shared by all files that include the header.
inline constexpr const char* LEVEL_UP = "LevelUP";
// The {0} is a slot to fill before use: with 3 in it the text reads "Unlock location 3".
inline constexpr const char* UNLOCK_LOCATION_FORMAT = "Unlock location {0}";
inline constexpr const char* SHOW_REWARD = "Show Reward";
inline constexpr const char* SHOW_INTERSTITAL = "Show Interstitial";
// Unlike the location key, these seventeen texts have their number written in and hold no slot, so
// a step is chosen by picking its constant.
inline constexpr const char* END_STEP_TUTORIAL_FORMAT_1 = "End step tutorial 1";
inline constexpr const char* END_STEP_TUTORIAL_FORMAT_2 = "End step tutorial 2";
inline constexpr const char* END_STEP_TUTORIAL_FORMAT_3 = "End step tutorial 3";
inline constexpr const char* END_STEP_TUTORIAL_FORMAT_4 = "End step tutorial 4";
inline constexpr const char* END_STEP_TUTORIAL_FORMAT_5 = "End step tutorial 5";
inline constexpr const char* END_STEP_TUTORIAL_FORMAT_6 = "End step tutorial 6";
inline constexpr const char* END_STEP_TUTORIAL_FORMAT_7 = "End step tutorial 7";
inline constexpr const char* END_STEP_TUTORIAL_FORMAT_8 = "End step tutorial 8";
inline constexpr const char* END_STEP_TUTORIAL_FORMAT_9 = "End step tutorial 9";
inline constexpr const char* END_STEP_TUTORIAL_FORMAT_10 = "End step tutorial 10";
inline constexpr const char* END_STEP_TUTORIAL_FORMAT_11 = "End step tutorial 11";
inline constexpr const char* END_STEP_TUTORIAL_FORMAT_12 = "End step tutorial 12";
inline constexpr const char* END_STEP_TUTORIAL_FORMAT_13 = "End step tutorial 13";
inline constexpr const char* END_STEP_TUTORIAL_FORMAT_14 = "End step tutorial 14";
inline constexpr const char* END_STEP_TUTORIAL_FORMAT_15 = "End step tutorial 15";
inline constexpr const char* END_STEP_TUTORIAL_FORMAT_16 = "End step tutorial 16";
inline constexpr const char* END_STEP_TUTORIAL_FORMAT_17 = "End step tutorial 17";
} // namespace Keys

namespace Parameters {
// Parameter texts are lower case, and PLACE_ADS stands for plain "place".
inline constexpr const char* LEVEL = "level";
inline constexpr const char* PLACE_ADS = "place";
inline constexpr const char* CONTINENT_ID = "continent_id";
} // namespace Parameters

} // namespace QuaveloAnalytics::Analytics

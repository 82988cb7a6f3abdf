// The names of the game's sound cues, as content/audio/cues.json defines them.
#pragma once

#include <string_view>

namespace SoundCues {

inline constexpr std::string_view Tap = "tap";
inline constexpr std::string_view Click = "click";
inline constexpr std::string_view Coin = "coin";
inline constexpr std::string_view Crit = "crit";
inline constexpr std::string_view Purchase = "purchase";
inline constexpr std::string_view LevelUp = "levelup";
inline constexpr std::string_view Reward = "reward";
inline constexpr std::string_view Swipe = "swipe";
inline constexpr std::string_view Booster = "booster";
inline constexpr std::string_view Error = "error";
inline constexpr std::string_view Sea = "sea";

} // namespace SoundCues

// The authored multipliers of the level-up popup (base reward and video factor) and of the
// reset panel (video factor), read from "economy/reward_multipliers".
#pragma once

#include "platform/content_json.h"

struct LevelUpRewardSettings {
    double _baseMultiplier = 3.0;
    double _adsMultiplier = 5.0;
};

struct ResetRewardSettings {
    double _adsMultiplierValue = 2.0;
};

struct RewardMultipliers {
    LevelUpRewardSettings LevelUp;
    ResetRewardSettings Reset;
};

void ReadContent(const platform::ContentReader& r, LevelUpRewardSettings& out);
void ReadContent(const platform::ContentReader& r, ResetRewardSettings& out);
void ReadContent(const platform::ContentReader& r, RewardMultipliers& out);

namespace RewardMultiplierSettings {
inline constexpr const char* RESOURCE_PATH = "economy/reward_multipliers";
// The asset of the content folder in use; a missing asset gives the class defaults (logged
// once), a malformed one throws ContentError.
const RewardMultipliers& Get();
} // namespace RewardMultiplierSettings

// A continent's level curve: experience needed per level (a base value grown by cyclic
// factors) and the level-up reward taken from level-range price rules.
#pragma once

#include "passages/PassagePriceSettings.h"
#include "platform/content_json.h"

#include <vector>

class IContinentLevelReward {
public:
    virtual ~IContinentLevelReward() = default;
    virtual void ClaimReward() = 0;
};

struct ContinentLevelInfo {
    int _level = 0;
    double _expToAchieve = 0.0;
    IContinentLevelReward* _accountLevelReward = nullptr;
    double _rewardForReach = 0.0;
};

class ContinentLevelSettings {
public:
    static constexpr int MAX_LEVEL = 48;
    static constexpr double RESET_VALUE_BASE = 2.60754e17;

    ContinentLevelInfo GetContinentLevelInfoForLevel(int targetLevel) const;
    // Experience of level L before the global factor. Throws ContentError on an empty cycle.
    double CalculateExperienceForLevel(int level) const;
    // Throws ContentError when no range covers the level.
    double CalculateRewardForLevel(int currentLevel) const;
    // Debug listings of levels 0..49: experience and reward.
    void Calculate() const;
    void CalculateSoft() const;

    int _levelsPerSettings = 16;
    std::vector<GeneralUpgradePriceSettings> _generalUpgradePriceSettings;
    double _expirienceCoef = 1.0;
    double _baseExperienceValue = 0.0;
    std::vector<double> _cycleExpirienceCoeffs;
};

void ReadContent(const platform::ContentReader& r, ContinentLevelSettings& out);

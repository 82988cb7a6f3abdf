// Passage-wide vehicle upgrades (capacity, trip duration, income): one settings record per line
// with its own price curve and value rule.
#pragma once

#include "platform/content_json.h"

#include <string>
#include <vector>

namespace FerryUpgradeIds {
inline constexpr const char* CAPACITY = "upgrade_capacity";
inline constexpr const char* DURATION = "upgrade_duration";
inline constexpr const char* INCOME = "upgrade_income";
} // namespace FerryUpgradeIds

class FerriesUpgradeSettings {
public:
    // Level 0 costs nothing, level 1 the base price; each step multiplies by
    // max(multiplier + delta * (level - 2), 1).
    double GetUpgradePrice(int level) const;
    // Duration: base * valueMultiplier^(level - 1); the other lines: base * level.
    double GetUpgradeValueByLevel(int level) const;
    int FirstClampedLevel() const;

    std::string Id;
    int _maxLevel = 10;
    double _priceBase = 25.0;
    double _basePriceIncreaseMultiplier = 2.0;
    double _deltaPriceCoeff = -0.03125;
    double _baseValue = 0.0;
    double _valueMultiplier = static_cast<double>(0.9f);

private:
    // Duration values by level (index = level) as the power gives them: the income formula
    // reads one every payment. Kept with the two numbers they came from.
    mutable std::vector<double> _durations;
    mutable double _durationsBase = 0.0;
    mutable double _durationsMultiplier = 0.0;
};

void ReadContent(const platform::ContentReader& r, FerriesUpgradeSettings& out);

class PassageFerriesUpgradesSettings {
public:
    const std::vector<FerriesUpgradeSettings>& FerriesUpgradesSettings() const {
        return _ferriesUpgradesSettings;
    }
    const FerriesUpgradeSettings* Find(const std::string& id) const;

    std::vector<FerriesUpgradeSettings> _ferriesUpgradesSettings;
};

void ReadContent(const platform::ContentReader& r, PassageFerriesUpgradesSettings& out);

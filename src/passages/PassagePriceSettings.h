// The shared upgrade price curve and the records that index it: a price rule per upgrade line
// (GeneralUpgradePriceSettings) and the level cap / income rise of an upgradeable object.
#pragma once

#include "platform/content_json.h"

#include <memory>
#include <vector>

class PassagePriceSettings {
public:
    double BasePrice() const { return _basePrice; }
    double BasePriceCoeff() const { return _basePriceCoeff; }
    double DeltaPriceCoeff() const { return _deltaPriceCoeff; }

    // Level 1 is the base price, levels <= 0 cost nothing; each further step multiplies by
    // coeff + delta * (level - 2), held at 1 or more so a price never falls with the level.
    double GetUpgradePriceInternal(int level) const;
    // The first level whose step factor is held at 1, or 0 when the factor never drops below 1
    // up to `maxLevel`.
    int FirstClampedLevel(int maxLevel) const;

    double _basePrice = 0.0;
    double _basePriceCoeff = 2.0;
    double _deltaPriceCoeff = -0.03125;

private:
    // The curve's points as the step loop reaches them (index = level), so a price read every
    // frame costs a lookup instead of a loop over every level below it. Kept with the three
    // numbers it was made from and started again when they differ.
    mutable std::vector<double> _prices;
    mutable double _pricesBase = 0.0;
    mutable double _pricesCoeff = 0.0;
    mutable double _pricesDelta = 0.0;
};

void ReadContent(const platform::ContentReader& r, PassagePriceSettings& out);

class GeneralUpgradePriceSettings {
public:
    int LevelFrom() const { return _levelFrom; }
    int LevelTo() const { return _levelTo; }
    // The curve point of upgrade level u: startLevelCoeffIndex + levelStep * max(u - 1, 0).
    int CurveIndex(int upgradeLevel) const;
    double GetUpgradePrice(int upgradeLevel) const;

    int _levelFrom = 0;
    int _levelTo = 0;
    int _startLevelCoeffIndex = 0;
    int _levelStep = 1;
    std::shared_ptr<const PassagePriceSettings> _passagePriceSettings;
};

void ReadContent(const platform::ContentReader& r, GeneralUpgradePriceSettings& out);

class GeneralUpgradeInfo {
public:
    double LeveUPIncomeRise() const { return _leveUPIncomeRise; }
    const ::GeneralUpgradePriceSettings& GeneralUpgradePriceSettings() const {
        return _generalUpgradePriceSettings;
    }
    int LevelToUnlock() const { return _levelToUnlock; }
    int MaxLevel() const { return _maxLevel; }

    double _leveUPIncomeRise = 0.05;
    ::GeneralUpgradePriceSettings _generalUpgradePriceSettings;
    int _levelToUnlock = 0;
    int _maxLevel = 10;
};

void ReadContent(const platform::ContentReader& r, GeneralUpgradeInfo& out);

namespace ContentRules {
// Fails at `key` (or at the object when the key is absent) with "expected <what>, got <value>".
void Require(const platform::ContentReader& r, std::string_view key, bool ok,
             std::string_view what);
// The top level of an upgrade line: 1..LevelBounds::MAX_UPGRADE_LEVEL, so no check or price
// walk over the line can run away.
void RequireLevelCap(const platform::ContentReader& r, std::string_view key, int maxLevel);
} // namespace ContentRules

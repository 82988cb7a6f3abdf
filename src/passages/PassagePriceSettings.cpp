// Price curve evaluation and reading of the price records.
#include "passages/PassagePriceSettings.h"

#include "core/LevelBounds.h"
#include "economy/ContinentLevelSettings.h"
#include "platform/assets.h"

#include <algorithm>
#include <fmt/format.h>

namespace ContentRules {
// Evaluates a stepwise upgrade price curve and reads its records from content. A
// GeneralUpgradePriceSettings turns an upgrade level into a curve index and asks its
// PassagePriceSettings for the price there, which is built step by step and kept for later reads.
// The ReadContent overloads fill a record first and range-check it afterwards through Require,
// which reports at the key when the content has it and otherwise on the whole object, since the
// bad value is then the default.
void Require(const platform::ContentReader& r, std::string_view key, bool ok,
             std::string_view what) {
    if (ok) return;
    if (r.Has(key)) r.Child(key).Expected(what);
    r.Fail(fmt::format("{}: expected {}, got the default", key, what));
}

void RequireLevelCap(const platform::ContentReader& r, std::string_view key, int maxLevel) {
    Require(r, key, maxLevel >= 1 && maxLevel <= LevelBounds::MAX_UPGRADE_LEVEL,
            fmt::format("integer in 1..{}", LevelBounds::MAX_UPGRADE_LEVEL));
}
} // namespace ContentRules

// With base 100, coefficient 2 and delta -0.03125, level 2 costs 100 * 2 = 200 and level 3 costs
// 200 * 1.96875 = 393.75.
double PassagePriceSettings::GetUpgradePriceInternal(int level) const {
    // Far past any authored cap: computed, not kept.
    constexpr int MAX_KEPT_LEVEL = 4096;
    if (level <= 0) return 0.0;
    // The emptiness test matters for a curve whose three numbers are all 0: they equal the initial
    // remembered values although no point is stored yet.
    if (_prices.empty() || _pricesBase != _basePrice || _pricesCoeff != _basePriceCoeff ||
        _pricesDelta != _deltaPriceCoeff) {
        _prices.assign({0.0, _basePrice});
        _pricesBase = _basePrice;
        _pricesCoeff = _basePriceCoeff;
        _pricesDelta = _deltaPriceCoeff;
    }
    if (level < static_cast<int>(_prices.size())) return _prices[static_cast<std::size_t>(level)];
    // The same steps in the same order as ever, so a kept point has the bits of a computed one.
    double price = _prices.back();
    // Continues from the last kept point. Past 4096 nothing is appended, so such a level is
    // multiplied up again from point 4096 on each call.
    for (int l = static_cast<int>(_prices.size()); l <= level; ++l) {
        double factor = _basePriceCoeff + _deltaPriceCoeff * (l - 2);
        price = price * std::max(factor, 1.0);
        if (l <= MAX_KEPT_LEVEL) _prices.push_back(price);
    }
    return price;
}

// Starts at 2 because level 1 has no step factor. With the default coefficients level 34 gives
// exactly 1 and level 35 gives 0.96875, so the result is 35 if maxLevel reaches it.
int PassagePriceSettings::FirstClampedLevel(int maxLevel) const {
    for (int l = 2; l <= maxLevel; ++l) {
        if (_basePriceCoeff + _deltaPriceCoeff * (l - 2) < 1.0) return l;
    }
    return 0;
}

void ReadContent(const platform::ContentReader& r, PassagePriceSettings& out) {
    r.ExpectObject();
    r.Field("basePrice", out._basePrice);
    r.Optional("basePriceCoeff", out._basePriceCoeff);
    r.Optional("deltaPriceCoeff", out._deltaPriceCoeff);
    ContentRules::Require(r, "basePrice", out._basePrice >= 0, "number >= 0");
    r.Done();
}

// With start index 3 and step 2, upgrade level 4 reads point 3 + 2 * 3 = 9; levels 0 and 1 both
// read point 3.
int GeneralUpgradePriceSettings::CurveIndex(int upgradeLevel) const {
    return _startLevelCoeffIndex + _levelStep * std::max(upgradeLevel - 1, 0);
}

double GeneralUpgradePriceSettings::GetUpgradePrice(int upgradeLevel) const {
    if (!_passagePriceSettings)
        throw platform::ContentError("", "passagePriceSettings", "price rule without a curve");
    return _passagePriceSettings->GetUpgradePriceInternal(CurveIndex(upgradeLevel));
}

void ReadContent(const platform::ContentReader& r, GeneralUpgradePriceSettings& out) {
    r.ExpectObject();
    r.Optional("levelFrom", out._levelFrom);
    r.Optional("levelTo", out._levelTo);
    r.Optional("startLevelCoeffIndex", out._startLevelCoeffIndex);
    r.Optional("levelStep", out._levelStep);
    r.Field("passagePriceSettings", out._passagePriceSettings);
    ContentRules::Require(r, "startLevelCoeffIndex", out._startLevelCoeffIndex >= 0,
                          "integer >= 0");
    ContentRules::Require(r, "levelStep", out._levelStep >= 1, "integer >= 1");
    r.Done();
}

void ReadContent(const platform::ContentReader& r, GeneralUpgradeInfo& out) {
    r.ExpectObject();
    r.Optional("leveUPIncomeRise", out._leveUPIncomeRise);
    r.Field("generalUpgradePriceSettings", out._generalUpgradePriceSettings);
    r.Optional("levelToUnlock", out._levelToUnlock);
    r.Optional("maxLevel", out._maxLevel);
    ContentRules::RequireLevelCap(r, "maxLevel", out._maxLevel);
    // The message spells out 48, so it has to change together with MAX_LEVEL.
    ContentRules::Require(r, "levelToUnlock",
                          out._levelToUnlock >= 0 &&
                              out._levelToUnlock <= ContinentLevelSettings::MAX_LEVEL,
                          "integer in 0..48");
    ContentRules::Require(r, "leveUPIncomeRise", out._leveUPIncomeRise >= 0, "number >= 0");
    r.Done();
}

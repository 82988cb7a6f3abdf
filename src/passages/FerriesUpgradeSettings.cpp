// Price and value curves of the passage-wide upgrades.
#include "passages/FerriesUpgradeSettings.h"

#include "passages/PassagePriceSettings.h"

#include <algorithm>
#include <cmath>

// Computes the price and the value of an upgrade line at a level, and reads and checks the records
// holding those curves. Prices are built up step by step from the base price, while duration
// values come from a power and are kept by level for reuse. PassageFerriesUpgradesSettings holds
// the lines and finds one by id, which is why its reader insists on unique ids.
double FerriesUpgradeSettings::GetUpgradePrice(int level) const {
    if (level <= 0) return 0.0;
    double price = _priceBase;
    for (int l = 2; l <= level; ++l) {
        // With the default numbers level 2 costs 25 * 2 = 50 and level 3 costs 50 * 1.96875 =
        // 98.4375. The factor falls to exactly 1 at level 34, and from level 35 the max holds the
        // price flat.
        double factor = _basePriceIncreaseMultiplier + _deltaPriceCoeff * (l - 2);
        price = price * std::max(factor, 1.0);
    }
    return price;
}

double FerriesUpgradeSettings::GetUpgradeValueByLevel(int level) const {
    // Far past any authored cap: computed, not kept.
    constexpr int MAX_KEPT_LEVEL = 4096;
    if (Id == FerryUpgradeIds::DURATION) {
        // Levels below 1 have no kept slot, so they are computed directly too; level 0 gives the
        // base divided by the multiplier.
        if (level < 1 || level > MAX_KEPT_LEVEL)
            return _baseValue * std::pow(_valueMultiplier, level - 1);
        // The curve fields are public and can change after values were kept, so a different base
        // or multiplier starts the list again.
        if (_durations.empty() || _durationsBase != _baseValue ||
            _durationsMultiplier != _valueMultiplier) {
            // The entry at index 0 is a filler that makes the index equal the level; level 0 never
            // reads it.
            _durations.assign(1, 0.0);
            _durationsBase = _baseValue;
            _durationsMultiplier = _valueMultiplier;
        }
        // Adds only the missing levels: asking for 3 when the list ends at 1 appends 2 and 3.
        for (int l = static_cast<int>(_durations.size()); l <= level; ++l)
            _durations.push_back(_baseValue * std::pow(_valueMultiplier, l - 1));
        return _durations[static_cast<std::size_t>(level)];
    }
    return _baseValue * level;
}

// Finds the first level whose raw factor is below 1, where GetUpgradePrice starts to clamp, or 0
// when none up to the cap is. With the default curve that is level 35, so the default cap of 10
// gives 0.
int FerriesUpgradeSettings::FirstClampedLevel() const {
    for (int l = 2; l <= _maxLevel; ++l) {
        if (_basePriceIncreaseMultiplier + _deltaPriceCoeff * (l - 2) < 1.0) return l;
    }
    return 0;
}

void ReadContent(const platform::ContentReader& r, FerriesUpgradeSettings& out) {
    r.ExpectObject();
    r.Field("Id", out.Id);
    r.Optional("maxLevel", out._maxLevel);
    r.Optional("priceBase", out._priceBase);
    r.Optional("basePriceIncreaseMultiplier", out._basePriceIncreaseMultiplier);
    r.Optional("deltaPriceCoeff", out._deltaPriceCoeff);
    r.Field("baseValue", out._baseValue);
    r.Optional("valueMultiplier", out._valueMultiplier);
    ContentRules::Require(r, "Id",
                          out.Id == FerryUpgradeIds::CAPACITY ||
                              out.Id == FerryUpgradeIds::DURATION ||
                              out.Id == FerryUpgradeIds::INCOME,
                          "one of upgrade_capacity, upgrade_duration, upgrade_income");
    ContentRules::RequireLevelCap(r, "maxLevel", out._maxLevel);
    ContentRules::Require(r, "priceBase", out._priceBase >= 0, "number >= 0");
    // A factor at or below 0 makes prices fall or turn negative.
    ContentRules::Require(r, "basePriceIncreaseMultiplier", out._basePriceIncreaseMultiplier > 0,
                          "number > 0");
    ContentRules::Require(r, "baseValue", out._baseValue >= 0, "number >= 0");
    ContentRules::Require(r, "valueMultiplier", out._valueMultiplier > 0, "number > 0");
    r.Done();
}

const FerriesUpgradeSettings* PassageFerriesUpgradesSettings::Find(const std::string& id) const {
    for (const auto& s : _ferriesUpgradesSettings)
        if (s.Id == id) return &s;
    return nullptr;
}

void ReadContent(const platform::ContentReader& r, PassageFerriesUpgradesSettings& out) {
    r.ExpectObject();
    r.Field("ferriesUpgradesSettings", out._ferriesUpgradesSettings);
    // Compares each record with the ones before it, so the later duplicate is reported. Find
    // returns the first match and would never reach that one.
    for (std::size_t i = 0; i < out._ferriesUpgradesSettings.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (out._ferriesUpgradesSettings[i].Id == out._ferriesUpgradesSettings[j].Id)
                r.Child("ferriesUpgradesSettings").Element(i).Child("Id").Expected("unique id");
    r.Done();
}

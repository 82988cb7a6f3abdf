// Experience and reward curves, computed iteratively in the order of their recursive
// definitions so results are bit-identical.
#include "economy/ContinentLevelSettings.h"

#include "platform/log.h"

#include <fmt/format.h>

// Turns configured growth factors and price ranges into the experience cost and reward of a level.
// ReadContent fills the fields and reports bad values against their place in the content; the
// calculations then work from those fields alone and store nothing. The experience coefficient is
// applied here, on top of the raw curve from CalculateExperienceForLevel. The two logging methods
// print both curves for levels 0 to 49.
ContinentLevelInfo ContinentLevelSettings::GetContinentLevelInfoForLevel(int targetLevel) const {
    ContinentLevelInfo info;
    info._level = targetLevel;
    info._expToAchieve = CalculateExperienceForLevel(targetLevel) * _expirienceCoef;
    return info;
}

// Levels below 2 cost nothing, level 2 costs the base value, and each later level multiplies by
// the next factor, starting over when the list ends. With base 100 and factors 2 and 3, levels 2
// to 5 cost 100, 200, 600 and 1200.
double ContinentLevelSettings::CalculateExperienceForLevel(int level) const {
    if (level < 2) return 0.0;
    double exp = _baseExperienceValue;
    // An empty list would make the modulo below divide by zero.
    if (level > 2 && _cycleExpirienceCoeffs.empty())
        throw platform::ContentError("", "cycleExpirienceCoeffs", "empty growth factor list");
    const std::size_t n = _cycleExpirienceCoeffs.size();
    for (int l = 3; l <= level; ++l) exp = _cycleExpirienceCoeffs[(l - 3) % n] * exp;
    return exp;
}

// The first range containing the level wins, so order matters where ranges overlap. Positions
// within a range count from 1: level 13 in a range of 11 to 20 asks for price 3.
double ContinentLevelSettings::CalculateRewardForLevel(int currentLevel) const {
    for (const auto& entry : _generalUpgradePriceSettings) {
        if (entry.LevelFrom() <= currentLevel && currentLevel <= entry.LevelTo())
            return entry.GetUpgradePrice(currentLevel - entry.LevelFrom() + 1);
    }
    throw platform::ContentError("", "generalUpgradePriceSettings",
                                 fmt::format("no range covers level {}", currentLevel));
}

void ContinentLevelSettings::Calculate() const {
    for (int l = 0; l <= 49; ++l)
        platform::Log::Infof("Continent", "{} = {}", l,
                             GetContinentLevelInfoForLevel(l)._expToAchieve);
}

void ContinentLevelSettings::CalculateSoft() const {
    for (int l = 0; l <= 49; ++l) {
        // Levels outside every range, which can include 0 and 1, are logged with the error text so
        // the listing continues.
        try {
            platform::Log::Infof("Continent", "{} = {}", l, CalculateRewardForLevel(l));
        } catch (const platform::ContentError& e) {
            platform::Log::Infof("Continent", "{} = {}", l, e.Message());
        }
    }
}

void ReadContent(const platform::ContentReader& r, ContinentLevelSettings& out) {
    using ContentRules::Require;
    r.ExpectObject();
    r.Optional("levelsPerSettings", out._levelsPerSettings);
    r.Field("generalUpgradePriceSettings", out._generalUpgradePriceSettings);
    r.Optional("expirienceCoef", out._expirienceCoef);
    r.Field("baseExperienceValue", out._baseExperienceValue);
    r.Field("cycleExpirienceCoeffs", out._cycleExpirienceCoeffs);
    Require(r, "expirienceCoef", out._expirienceCoef > 0, "number > 0");
    Require(r, "baseExperienceValue", out._baseExperienceValue > 0, "number > 0");
    auto cycle = r.Child("cycleExpirienceCoeffs");
    if (out._cycleExpirienceCoeffs.empty()) cycle.Expected("non-empty list");
    // Written as a negated comparison so that NaN is rejected too.
    for (std::size_t i = 0; i < out._cycleExpirienceCoeffs.size(); ++i)
        if (!(out._cycleExpirienceCoeffs[i] > 0)) cycle.Element(i).Expected("number > 0");
    auto ranges = r.Child("generalUpgradePriceSettings");
    // Coverage is required from level 2 up to the highest level. Each gap is reported separately,
    // and overlaps are accepted.
    for (int level = 2; level <= ContinentLevelSettings::MAX_LEVEL; ++level) {
        bool covered = false;
        for (const auto& e : out._generalUpgradePriceSettings)
            covered = covered || (e.LevelFrom() <= level && level <= e.LevelTo());
        if (!covered) ranges.Fail(fmt::format("no range covers level {}", level));
    }
    r.Done();
}

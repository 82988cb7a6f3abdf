// Crew evolve counts, role value curves, descriptions and readers.
#include "passages/CrewMemberSettings.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

// Turns a crew member's level into evolve counts, prices, role values and the texts showing them,
// and reads and checks the settings behind them. Each role's curve adds a base, a step per plain
// level and a step per evolve; level 0 gives the neutral value instead. The role texts are built
// from the same curves, taken at one level or as the difference to the next. The readers load the
// shared fields first, then the role's own, and test the finished curve last, since those tests
// need the level cap and the evolve interval.
int CrewMemberSettings::Evolves(int level) const {
    if (level <= 0 || _levelsToEvolve == 0) return 0;
    return (level - 1) / _levelsToEvolve;
}

// Takes the level owned now and asks the price rule about the level being bought, so level 0 gives
// the price of level 1.
double CrewMemberSettings::GetUpgradePrice(int level) const {
    return _generalUpgradePriceSettings.GetUpgradePrice(level + 1);
}

// True while the level stands on a multiple of the interval, so the next upgrade is the evolve.
// With an interval of 5, level 5 is true while Evolves still gives 0; Evolves turns 1 at level 6.
// The zero test must come before the modulo.
bool CrewMemberSettings::GetIsEvolve(int level) const {
    return level > 0 && _levelsToEvolve != 0 && level % _levelsToEvolve == 0;
}

std::string CrewMemberSettings::GetProfitDescription(int) const {
    return {};
}
std::string CrewMemberSettings::GetValueDescription(int) const {
    return {};
}

namespace {
std::string Percent(double value) {
    return fmt::format("{:.0f}%", value);
}
std::string PlusPercent(double value) {
    return fmt::format("+{:.0f}%", value);
}
} // namespace

float CrewMemberSettingsCaptain::GetCritChance(int level) const {
    if (level <= 0) return 0.0f;
    // With _levelsToEvolve at 5, level 6 has one evolve, (6 - 1) / 5, and 6 - 1 - 1 = 4 plain
    // levels: the base, four level steps and one evolve step. Level 1 is the base alone.
    return _baseCritChance + _critChanceIncrementValue * static_cast<float>(PlainLevels(level)) +
           _critChanceEvolveIncrementValue * static_cast<float>(Evolves(level));
}

std::string CrewMemberSettingsCaptain::GetValueDescription(int level) const {
    return Percent(GetCritChance(level) * 100.0f);
}

std::string CrewMemberSettingsCaptain::GetProfitDescription(int level) const {
    // At level 0 the difference is the whole chance of level 1, because an unhired captain has
    // chance 0.
    return PlusPercent((GetCritChance(level + 1) - GetCritChance(level)) * 100.0f);
}

float CrewMemberSettingsCashier::GetIncomeRiseCoeff(int level) const {
    if (level <= 0) return 1.0f;
    return _baseIncomeRiseCoeff +
           _incIncomeRiseCoeffByLevel * static_cast<float>(PlainLevels(level)) +
           _incIncomeCoeffByEvolve * static_cast<float>(Evolves(level));
}

std::string CrewMemberSettingsCashier::GetValueDescription(int level) const {
    // The coefficient is a factor, so 1 is taken off to show the gain alone: 1.25 becomes 125,
    // then 25%. Rounding first removes single-precision noise before the subtraction.
    return Percent(std::nearbyint(GetIncomeRiseCoeff(level) * 100.0f) - 100.0);
}

std::string CrewMemberSettingsCashier::GetProfitDescription(int level) const {
    // From level 0 the comparison is with the neutral 1, so a first coefficient of 1.2 reads +20%.
    return PlusPercent(
        std::nearbyint((GetIncomeRiseCoeff(level + 1) - GetIncomeRiseCoeff(level)) * 100.0f));
}

float CrewMemberSettingsMechanic::PriceReducePercent(int level) const {
    if (level <= 0) return 0.0f;
    return _basePriceReducePercent +
           _upgradePriceReducePercent * static_cast<float>(PlainLevels(level)) +
           _evolvePriceReducePercent * static_cast<float>(Evolves(level));
}

float CrewMemberSettingsMechanic::PriceCoeff(int level) const {
    if (level <= 0) return 1.0f;
    return std::max(1.0f - PriceReducePercent(level), MIN_PRICE_COEFF);
}

namespace {
// The discount the player actually gets, for the texts.
float ShownPercent(const CrewMemberSettingsMechanic& s, int level) {
    // Goes through PriceCoeff, not the raw percent, so the floor shows in the text: a raw 0.95
    // gives a coefficient of 0.1 and reads as 90%.
    return 1.0f - (level <= 0 ? 1.0f : s.PriceCoeff(level));
}
} // namespace

std::string CrewMemberSettingsMechanic::GetValueDescription(int level) const {
    return Percent(ShownPercent(*this, level) * 100.0f);
}

std::string CrewMemberSettingsMechanic::GetProfitDescription(int level) const {
    return PlusPercent((ShownPercent(*this, level + 1) - ShownPercent(*this, level)) * 100.0f);
}

namespace {
// Leaves Done to the role readers, which still have their own fields to read.
void ReadBase(const platform::ContentReader& r, CrewMemberSettings& out) {
    r.ExpectObject();
    r.Field("crewMemberId", out._crewMemberId);
    r.Optional("crewMemberName", out._crewMemberName);
    r.Optional("crewMemberPrefab", out._crewMemberPrefab);
    r.Field("maxUpgradeLevel", out._maxUpgradeLevel);
    r.Field("levelsToEvolve", out._levelsToEvolve);
    r.Field("generalUpgradePriceSettings", out._generalUpgradePriceSettings);
    r.Optional("iconSprite", out._iconSprite);
    r.Optional("inactiveIconSprite", out._inactiveIconSprite);
    r.Optional("description", out._description);
    r.Optional("backSprite", out._backSprite);
    ContentRules::RequireLevelCap(r, "maxUpgradeLevel", out._maxUpgradeLevel);
    // Zero is allowed and turns evolves off, as Evolves and GetIsEvolve both test for it. A
    // negative interval would pass those tests and reach the division.
    ContentRules::Require(r, "levelsToEvolve", out._levelsToEvolve >= 0, "integer >= 0");
}
} // namespace

void ReadContent(const platform::ContentReader& r, CrewMemberSettingsCaptain& out) {
    ReadBase(r, out);
    r.Field("baseCritChance", out._baseCritChance);
    r.Field("critChanceIncrementValue", out._critChanceIncrementValue);
    r.Field("critChanceEvolveIncrementValue", out._critChanceEvolveIncrementValue);
    r.Field("critIncomeMultiplier", out._critIncomeMultiplier);
    ContentRules::Require(r, "crewMemberId", out._crewMemberId == CrewIds::CAPTAIN,
                          "\"crew_captain_id\"");
    ContentRules::Require(r, "critIncomeMultiplier", out._critIncomeMultiplier > 0, "number > 0");
    // Walks the levels up to the cap because a negative step can put the highest chance somewhere
    // before the last level. The message names the level that broke the limit.
    for (int l = 0; l <= out._maxUpgradeLevel; ++l)
        ContentRules::Require(r, "baseCritChance", out.GetCritChance(l) <= 1.0f,
                              fmt::format("crit chance <= 1 at level {}", l));
    r.Done();
}

void ReadContent(const platform::ContentReader& r, CrewMemberSettingsCashier& out) {
    ReadBase(r, out);
    r.Field("baseIncomeRiseCoeff", out._baseIncomeRiseCoeff);
    r.Field("incIncomeRiseCoeffByLevel", out._incIncomeRiseCoeffByLevel);
    r.Field("incIncomeCoeffByEvolve", out._incIncomeCoeffByEvolve);
    ContentRules::Require(r, "crewMemberId", out._crewMemberId == CrewIds::CASHIER,
                          "\"crew_cashier_id\"");
    for (int l = 0; l <= out._maxUpgradeLevel; ++l)
        ContentRules::Require(r, "baseIncomeRiseCoeff", out.GetIncomeRiseCoeff(l) > 0.0f,
                              fmt::format("income coefficient > 0 at level {}", l));
    r.Done();
}

void ReadContent(const platform::ContentReader& r, CrewMemberSettingsMechanic& out) {
    ReadBase(r, out);
    r.Field("basePriceReducePercent", out._basePriceReducePercent);
    r.Field("upgradePriceReducePercent", out._upgradePriceReducePercent);
    r.Field("evolvePriceReducePercent", out._evolvePriceReducePercent);
    ContentRules::Require(r, "crewMemberId", out._crewMemberId == CrewIds::MECHANIC,
                          "\"crew_mechanic_id\"");
    // 0.9 is where PriceCoeff meets MIN_PRICE_COEFF (1 - 0.9 = 0.1), so at the level cap the floor
    // does not cut into the authored discount.
    ContentRules::Require(r, "basePriceReducePercent",
                          out.PriceReducePercent(out._maxUpgradeLevel) <= 0.9f,
                          fmt::format("discount <= 0.9 at level {}", out._maxUpgradeLevel));
    r.Done();
}

void RegisterCrewMemberSettingsTypes() {
    auto& crew = platform::TypeRegistry<CrewMemberSettings>::Instance();
    // The three names are registered together, so finding the first one means a repeated call has
    // nothing left to do.
    if (crew.Contains("CrewMemberSettingsCaptain")) return;
    crew.Register<CrewMemberSettingsCaptain>("CrewMemberSettingsCaptain");
    crew.Register<CrewMemberSettingsCashier>("CrewMemberSettingsCashier");
    crew.Register<CrewMemberSettingsMechanic>("CrewMemberSettingsMechanic");
}

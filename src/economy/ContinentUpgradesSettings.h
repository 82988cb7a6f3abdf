// Settings of the doubloon-bought continent upgrades: a price line per upgrade and the value
// rule of each kind (income coefficient, reset multiplier).
#pragma once

#include "platform/content_json.h"

#include <memory>
#include <string>
#include <vector>

namespace ContinentUpgradesIds {
inline constexpr const char* UPGRADE_INCOME = "upgrade_income";
inline constexpr const char* UPGRADE_RESET = "upgrade_reset";
} // namespace ContinentUpgradesIds

// Abstract base for one upgrade: the id, level cap, texts and price line live here, while each
// subclass supplies its own value rule. The fields are public, so the free ReadContent functions
// can fill them without being friends.
class ContinentUpgradeSettings {
public:
    // Virtual because the settings list destroys subclasses through pointers to this base.
    virtual ~ContinentUpgradeSettings() = default;

    const std::string& Id() const { return _id; }
    int MaxLevel() const { return _maxLevel; }
    const std::string& Description() const { return _description; }

    // The default text is the same for every level; a subclass overrides this when its text
    // depends on the level.
    virtual std::string GetDescriptionForLevel(int) const { return _description; }
    virtual double GetValueByLevel(int level) const = 0;
    virtual std::string GetValuesDescription(int level, const std::string& formatString) const = 0;
    // Not virtual, so both kinds are priced by one shared rule.
    double GetPriceByLevel(int level) const;

    std::string _id;
    int _maxLevel = 0;
    std::string _description;
    double _priceBase = 0.0;
    double _priceIncremention = 0.0;
    std::string _icon;
};

class ContinentUpgradeIncomeSettings : public ContinentUpgradeSettings {
public:
    std::string GetDescriptionForLevel(int level) const override;
    double GetValueByLevel(int level) const override;
    std::string GetValuesDescription(int level, const std::string& formatString) const override;

    double _baseCoeff = 0.0;
    double _levelIncremention = 0.0;
};

class ContinentUpgradeResetSettings : public ContinentUpgradeSettings {
public:
    std::string GetDescriptionForLevel(int level) const override;
    double GetValueByLevel(int level) const override;
    std::string GetValuesDescription(int level, const std::string& formatString) const override;

    // 1.0 is the neutral value of a multiplier, whereas the income coefficient starts from 0.0.
    double _baseValue = 1.0;
    double _levelValueIncremention = 0.2;
};

// Owns the upgrades through unique_ptr, which makes the list movable but not copyable. Pointers
// obtained from it are borrowed and end with their entry.
class ContinentUpgradesSettings {
public:
    const std::vector<std::unique_ptr<ContinentUpgradeSettings>>& UpgradesSettings() const {
        return _upgradesSettings;
    }
    const ContinentUpgradeSettings* Find(const std::string& id) const;

    std::vector<std::unique_ptr<ContinentUpgradeSettings>> _upgradesSettings;
};

// Format texts use {0} and {1} placeholders with optional .NET-style specs ("{0:F0}").
std::string FormatWithPlaceholders(const std::string& format, double first, double second = 0);

// The overload is picked by the static type of `out`, so the caller must have created the concrete
// kind before reading it; there is none for the abstract base.
void ReadContent(const platform::ContentReader& r, ContinentUpgradeIncomeSettings& out);
void ReadContent(const platform::ContentReader& r, ContinentUpgradeResetSettings& out);
void ReadContent(const platform::ContentReader& r, ContinentUpgradesSettings& out);

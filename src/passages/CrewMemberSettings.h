// Crew member settings: level cap, evolve interval and price rule shared by all three roles,
// plus each role's value curve (captain crit chance, cashier income factor, mechanic discount).
// Role values are single-precision, as the figures that use them.
#pragma once

#include "passages/PassagePriceSettings.h"
#include "platform/content_json.h"
#include "platform/event.h"

#include <string>

namespace CrewIds {
inline constexpr const char* CAPTAIN = "crew_captain_id";
inline constexpr const char* CASHIER = "crew_cashier_id";
inline constexpr const char* MECHANIC = "crew_mechanic_id";
} // namespace CrewIds

class CrewMemberSettings {
public:
    virtual ~CrewMemberSettings() = default;

    const std::string& CrewMemberId() const { return _crewMemberId; }
    const std::string& CrewMemberName() const { return _crewMemberName; }
    const std::string& CrewMemberPrefab() const { return _crewMemberPrefab; }
    int MaxUpgradeLevel() const { return _maxUpgradeLevel; }
    int LevelsToEvolve() const { return _levelsToEvolve; }
    const std::string& IconSprite() const { return _iconSprite; }

    // Evolves reached at level L: (L - 1) div K for L > 0 and K != 0.
    int Evolves(int level) const;
    int PlainLevels(int level) const { return level - Evolves(level) - 1; }
    double GetUpgradePrice(int level) const;
    bool GetIsEvolve(int level) const;
    virtual std::string GetProfitDescription(int level) const;
    virtual std::string GetValueDescription(int level) const;

    mutable platform::Event<const CrewMemberSettings*> OnUpgraded;
    std::string _crewMemberId;
    std::string _crewMemberName;
    std::string _crewMemberPrefab;
    int _maxUpgradeLevel = 0;
    int _levelsToEvolve = 0;
    GeneralUpgradePriceSettings _generalUpgradePriceSettings;
    std::string _iconSprite;
    std::string _inactiveIconSprite;
    std::string _description;
    std::string _backSprite;
};

class CrewMemberSettingsCaptain : public CrewMemberSettings {
public:
    float GetCritChance(int level) const;
    std::string GetProfitDescription(int level) const override;
    std::string GetValueDescription(int level) const override;

    float _baseCritChance = 0.0f;
    float _critChanceIncrementValue = 0.0f;
    float _critChanceEvolveIncrementValue = 0.0f;
    float _critIncomeMultiplier = 0.0f;
};

class CrewMemberSettingsCashier : public CrewMemberSettings {
public:
    float GetIncomeRiseCoeff(int level) const;
    std::string GetProfitDescription(int level) const override;
    std::string GetValueDescription(int level) const override;

    float _baseIncomeRiseCoeff = 0.0f;
    float _incIncomeRiseCoeffByLevel = 0.0f;
    float _incIncomeCoeffByEvolve = 0.0f;
};

class CrewMemberSettingsMechanic : public CrewMemberSettings {
public:
    // The bracketed discount sum (0 when not hired), unclamped; content keeps it <= 0.9.
    float PriceReducePercent(int level) const;
    // 1 - percent, held at 0.1 or more so an upgrade never becomes free or pays out.
    float PriceCoeff(int level) const;
    std::string GetProfitDescription(int level) const override;
    std::string GetValueDescription(int level) const override;

    static constexpr float MIN_PRICE_COEFF = 0.1f;
    float _basePriceReducePercent = 0.0f;
    float _upgradePriceReducePercent = 0.0f;
    float _evolvePriceReducePercent = 0.0f;
};

void ReadContent(const platform::ContentReader& r, CrewMemberSettingsCaptain& out);
void ReadContent(const platform::ContentReader& r, CrewMemberSettingsCashier& out);
void ReadContent(const platform::ContentReader& r, CrewMemberSettingsMechanic& out);

void RegisterCrewMemberSettingsTypes();

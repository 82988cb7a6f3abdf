// One crew member of a passage (level 0 = not hired) offered through the upgrade contract, and
// the three role states that follow its level: captain crit, cashier income, mechanic discount.
#pragma once

#include "passages/CrewMemberSettings.h"
#include "passages/IUpgradebleController.h"
#include "passages/PassageRecords.h"
#include "platform/event.h"

#include <functional>

class CrewMemberDataController : public IUpgradebleController {
public:
    // `balanceMultiplier`: the passage's CrewUpgrade balance entry.
    CrewMemberDataController(std::string passageId, ::CrewMember& crewMember,
                             const CrewMemberSettings& settings, double balanceMultiplier);

    const std::string& ObjectID() const override { return CrewMember.Id; }
    std::string CurrentIcon() const override { return Settings.IconSprite(); }
    double Profit() const override { return 0.0; }
    int ElolveLevel() const override { return CrewMember.Level; }
    int CurrentLevel() const override { return CrewMember.Level; }
    int ContinentLevelToUnlock() const override { return 0; }
    int MaxLevel() const override { return Settings.MaxUpgradeLevel(); }
    const UpgradebleInfo* NextUpgradeInfo() const override { return nullptr; }
    const UpgradebleInfo* CurrentUpgradeInfo() const override { return nullptr; }
    bool IsEvolve() const override { return Settings.GetIsEvolve(CrewMember.Level); }
    double Price() const override;
    void Upgrade() override;
    bool UpgradeAvailable(double money, int continentLevel) const;

    platform::Event<> OnUpgraded;
    ::CrewMember& CrewMember;
    const CrewMemberSettings& Settings;
    std::string PassageId;

private:
    double _balanceMultiplier;
};

// A role's state, recomputed from the controller's level at start and on every OnUpgraded.
class CrewMemberBase {
public:
    virtual ~CrewMemberBase();
    virtual void Initialize(CrewMemberDataController& controller);
    virtual void Deinitialize();
    const std::string& CrewMemberId() const { return _crewMemberId; }

protected:
    virtual void OnUpgraded() = 0;
    int Level() const { return _controller ? _controller->CurrentLevel() : 0; }
    CrewMemberDataController* _controller = nullptr;
    std::string _crewMemberId;
};

class CrewMemberCaptain : public CrewMemberBase {
public:
    // A uniform draw in [0, 1).
    using RandomSource = std::function<float()>;
    explicit CrewMemberCaptain(RandomSource random);

    // Draws once: critical iff draw < chance, so chance 0 never crits and 1 always does.
    bool IsCrit() const;
    float CurrentCritChance() const { return _currentCritChance; }
    float CurrentCritValue() const { return _currentCritValue; }

protected:
    void OnUpgraded() override;

private:
    RandomSource _random;
    const CrewMemberSettingsCaptain* _crewMemberSettingsCaptain = nullptr;
    float _currentCritChance = 1.0f;
    float _currentCritValue = 2.0f;
};

class CrewMemberCashier : public CrewMemberBase {
public:
    float IncomeCoeff() const { return _incomeCoeff; }

protected:
    void OnUpgraded() override;

private:
    const CrewMemberSettingsCashier* _crewMemberSettingsCashier = nullptr;
    float _incomeCoeff = 1.0f;
};

class CrewMemberMechanic : public CrewMemberBase {
public:
    // Read from the record's level, so whoever listens to the crew level-up sees the new
    // discount, whatever order the listeners were added in.
    float CurrentPriceCoeff() const;

protected:
    void OnUpgraded() override;

private:
    const CrewMemberSettingsMechanic* _crewMemberSettingsMechanic = nullptr;
    float _currentPriceCoeff = 1.0f;
};

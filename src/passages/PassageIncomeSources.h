// What trip income reads to price one delivered item on a passage of the running game: the
// passage runtime's start coefficient, income upgrade, crew and lighthouse, the continent's
// income upgrade, running income booster and balance row. A missing captain, cashier, lighthouse or
// continent upgrade counts as the neutral factor and is reported once as a content error.
#pragma once

#include "transport/TripIncomeSources.h"

class ContinentBoostersController;
class CrewMemberCaptain;
class CrewMemberCashier;
class IContinentUpgrade;
class PassageComponent;
class PassageHouseLighthouseSettings;
class PassageLightHouseDataController;
class PassageTransportUpgradesData;

class PassageIncomeSources : public ITripIncomeSources {
public:
    // Looks every source up once; `passage` outlives this object.
    explicit PassageIncomeSources(PassageComponent& passage);

    // The lighthouse's income multiplier: 1 up to level 1, then the rise per level.
    static double LighthouseProfit(const PassageHouseLighthouseSettings& settings, int level);

    float StartIncomeCoeff() const override;
    double ContinentIncomeUpgrade() const override;
    double LightHouseMultiplier() const override;
    double GlobalIncome() const override;
    double FerryIncome(const ITransport& transport) const override;
    float CashierIncomeCoeff() const override;
    double BoosterMultiplier() const override;
    double BalanceMoneyReceived() const override;
    double BalanceBoosterMultiplier() const override;
    bool IsCrit() override;
    float CritValue() const override;

    const CrewMemberCaptain* Captain() const { return _captain; }
    const CrewMemberCashier* Cashier() const { return _cashier; }

private:
    PassageComponent& _passage;
    CrewMemberCaptain* _captain = nullptr;
    CrewMemberCashier* _cashier = nullptr;
    const PassageLightHouseDataController* _lighthouse = nullptr;
    const IContinentUpgrade* _continentUpgradeIncome = nullptr;
    const PassageTransportUpgradesData* _incomeUpgradeData = nullptr;
    const ContinentBoostersController* _boosters = nullptr;
};

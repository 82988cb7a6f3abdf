// What trip income reads to price one delivered item, as a narrow contract: the passage runtime,
// crew, lighthouse, continent upgrade and boosters answer it in the game, fixtures in tests.
// The observer sees every priced item and every credited label (the ledger, tests).
#pragma once

#include <string>

class ITransport;

class ITripIncomeSources {
public:
    virtual ~ITripIncomeSources() = default;
    // The passage's start coefficient plus the continent's "upgrade_income" value.
    virtual float StartIncomeCoeff() const = 0;
    virtual double ContinentIncomeUpgrade() const = 0;
    // L: the lighthouse's profit (1 without one).
    virtual double LightHouseMultiplier() const = 0;
    // G: the passage's "upgrade_income" value.
    virtual double GlobalIncome() const = 0;
    // F: the vehicle's income coefficient.
    virtual double FerryIncome(const ITransport& transport) const = 0;
    // C: the cashier's income coefficient (1 without one).
    virtual float CashierIncomeCoeff() const = 0;
    // B: the running income booster's multiplier (1 without one).
    virtual double BoosterMultiplier() const = 0;
    // The passage's balance row entries.
    virtual double BalanceMoneyReceived() const = 0;
    virtual double BalanceBoosterMultiplier() const = 0;
    // One fresh draw per item; false without a captain.
    virtual bool IsCrit() = 0;
    virtual float CritValue() const = 0;
};

struct PricedItem {
    double time = 0.0;
    const std::string* passage = nullptr;
    const std::string* vehicle = nullptr;
    int trip = 0;
    double price = 0.0;
    bool crit = false;
};

struct CreditedLabel {
    double time = 0.0;
    const std::string* passage = nullptr;
    // The vehicle whose unloading the label summed; null when it has no slot record.
    const std::string* vehicle = nullptr;
    double credit = 0.0;
    int items = 0;
};

class ITripIncomeObserver {
public:
    virtual ~ITripIncomeObserver() = default;
    virtual void OnItemPriced(const PricedItem& item) = 0;
    virtual void OnLabelCredited(const CreditedLabel& label) = 0;
};

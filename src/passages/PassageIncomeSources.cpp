// Factor lookups of one passage's trip income in the running game.
#include "passages/PassageIncomeSources.h"

#include "boosters/BoosterIncome.h"
#include "boosters/ContinentBoostersController.h"
#include "economy/BalanceSettings.h"
#include "economy/ContinentComponent.h"
#include "economy/ContinentUpgrade.h"
#include "passages/CrewMemberSettings.h"
#include "passages/FerriesUpgradeSettings.h"
#include "passages/PassageComponent.h"
#include "passages/PassageHouseSettings.h"
#include "passages/TransportDataController.h"
#include "platform/log.h"
#include "transport/TransportContracts.h"

namespace {
// Supplies the separate factors that make up a passage's trip income. The constructor looks up the
// crew, lighthouse, boosters and upgrades once and logs those it cannot find. The getters then
// read current values through the kept pointers, so later upgrades count without building the
// object again. A missing source gives a neutral value, 1 for a factor and 0 for an added amount,
// so income is still computed.
constexpr const char* TAG = "income";
}

PassageIncomeSources::PassageIncomeSources(PassageComponent& passage) : _passage(passage) {
    const std::string& id = passage.PassageSettings().PassageId();
    // The cast gives null both when there is no such crew member and when the member is of another
    // class; the two cases are logged and handled alike.
    _captain = dynamic_cast<CrewMemberCaptain*>(passage.GetCrewMemberById(CrewIds::CAPTAIN));
    _cashier = dynamic_cast<CrewMemberCashier*>(passage.GetCrewMemberById(CrewIds::CASHIER));
    if (_captain == nullptr)
        platform::Log::Errorf(TAG, "passage '{}' has no captain: no delivery is critical", id);
    if (_cashier == nullptr)
        platform::Log::Errorf(TAG, "passage '{}' has no cashier: income factor 1", id);
    // Read through the lighthouse's controller on every item, so a level bought a moment ago
    // counts on the next delivery.
    _lighthouse = passage.LighthouseDataController();
    if (_lighthouse == nullptr)
        platform::Log::Errorf(TAG, "passage '{}' has no lighthouse: income factor 1", id);
    if (ContinentComponent* continent = passage.Continent()) {
        _boosters = continent->BoostersController();
        // The loop does not stop at a match, so if several upgrades carried this id the last would
        // be kept.
        for (const IContinentUpgrade* u : continent->ContinentDataController().ContinentUpgrades)
            if (u != nullptr && u->Id() == ContinentUpgradesIds::UPGRADE_INCOME)
                _continentUpgradeIncome = u;
    }
    // Also reached when the passage has no continent, since the pointer is then never set.
    if (_continentUpgradeIncome == nullptr)
        platform::Log::Errorf(TAG, "passage '{}': its continent has no '{}' upgrade; 0 is added",
                              id, ContinentUpgradesIds::UPGRADE_INCOME);
    _incomeUpgradeData = passage.GetGeneralUpgradeData(FerryUpgradeIds::INCOME);
    if (_incomeUpgradeData == nullptr)
        platform::Log::Errorf(TAG, "passage '{}' has no '{}' upgrade: income factor 1", id,
                              FerryUpgradeIds::INCOME);
}

// Takes the settings and level as arguments instead of the kept lighthouse, so the profit of a
// level not yet bought can be asked for.
double PassageIncomeSources::LighthouseProfit(const PassageHouseLighthouseSettings& settings,
                                              int level) {
    return PassageLightHouseDataController::GetProfit(settings, level);
}

float PassageIncomeSources::StartIncomeCoeff() const {
    return static_cast<float>(_passage.PassageSettings().StartIncomeCoeff());
}

double PassageIncomeSources::ContinentIncomeUpgrade() const {
    // The fallback is 0 and not 1 because this value is added; a 1 here would raise the income.
    return _continentUpgradeIncome ? _continentUpgradeIncome->Value() : 0.0;
}

double PassageIncomeSources::LightHouseMultiplier() const {
    return _lighthouse != nullptr ? _lighthouse->Profit() : 1.0;
}

double PassageIncomeSources::GlobalIncome() const {
    return _incomeUpgradeData ? _incomeUpgradeData->Value() : 1.0;
}

double PassageIncomeSources::FerryIncome(const ITransport& transport) const {
    // A transport without data earns at factor 1. The value comes from the given transport, so two
    // ferries of one passage can differ.
    return transport.TransportData() ? transport.TransportData()->IncomeCoeffValue() : 1.0;
}

float PassageIncomeSources::CashierIncomeCoeff() const {
    return _cashier ? _cashier->IncomeCoeff() : 1.0f;
}

double PassageIncomeSources::BoosterMultiplier() const {
    // Read per item: a booster that starts or ends mid-unloading applies from the next item.
    if (_boosters == nullptr) return 1.0;
    // The cast gives null when no such booster is running as well as when it is of another class,
    // and both lead to factor 1.
    const auto* income =
        dynamic_cast<const BoosterIncome*>(_boosters->FindRunning(BoosterType::Income2X));
    return income ? income->IncomeMultiplier() : 1.0;
}

double PassageIncomeSources::BalanceMoneyReceived() const {
    // Looked up by passage id on every call and not cached, so the result follows the balance
    // settings in force.
    return Balance::Settings().Passage(_passage.PassageSettings().PassageId(),
                                       Quavelo::PassageEntity::MoneyReceived);
}

double PassageIncomeSources::BalanceBoosterMultiplier() const {
    return Balance::Settings().Passage(_passage.PassageSettings().PassageId(),
                                       Quavelo::PassageEntity::BoosterMultiplier);
}

bool PassageIncomeSources::IsCrit() {
    // The null test comes first, so a passage without a captain never has a critical delivery.
    return _captain != nullptr && _captain->IsCrit();
}

float PassageIncomeSources::CritValue() const {
    // Without a captain the value is 1, which leaves an amount multiplied by it unchanged.
    return _captain ? _captain->CurrentCritValue() : 1.0f;
}

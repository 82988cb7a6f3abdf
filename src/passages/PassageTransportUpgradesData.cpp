// Passage-wide upgrade price and level-up.
#include "passages/PassageTransportUpgradesData.h"

// Prices and applies upgrade steps on a referenced saved record, which must outlive this object,
// as must the settings; without a mechanic the price coefficient is 1.
PassageTransportUpgradesData::PassageTransportUpgradesData(
    GeneralPassageTransportUpgrade& upgrade, const FerriesUpgradeSettings& settings,
    const CrewMemberMechanic* crewMemberMechanic)
    : Upgrade(upgrade), Settings(settings), _crewMemberMechanic(crewMemberMechanic) {}

double PassageTransportUpgradesData::Price() const {
    double m =
        _crewMemberMechanic ? static_cast<double>(_crewMemberMechanic->CurrentPriceCoeff()) : 1.0;
    return m * Settings.GetUpgradePrice(Upgrade.Level);
}

// The level rises before the event, so listeners already see the new value and price.
void PassageTransportUpgradesData::LvlUp() {
    Upgrade.Level += 1;
    OnUpgraded.Raise(this);
}

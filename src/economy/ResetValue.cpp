// The reset value.
#include "economy/ResetValue.h"

#include "core/Saves.h"
#include "economy/ContinentDataController.h"
#include "economy/OfflineReward.h"

namespace ContinentReset {

double ResetValue(const ContinentDataController& data) {
    double v = 1.0;
    for (const IContinentUpgrade* u : data.ContinentUpgrades) {
        if (u->Id() == ContinentUpgradesIds::UPGRADE_RESET &&
            dynamic_cast<const ContinentUpgradeReset*>(u) != nullptr) {
            v = u->Value();
            break;
        }
    }
    double a = data.Continent.Level - 1;
    // At the top level the record's own money adds to it; it is emptied into the shared
    // balance on load, so in practice this adds 0.
    if (data.Continent.Level >= ContinentLevelSettings::MAX_LEVEL)
        a += OfflineReward::RoundHalfEven(data.Continent.Money /
                                          ContinentLevelSettings::RESET_VALUE_BASE);
    const double b =
        Modules::Saves::Saves::TotalResetsCount().Value() == 0 ? FIRST_RESET_VALUE : v * a;
    return OfflineReward::RoundHalfEven(b);
}

} // namespace ContinentReset

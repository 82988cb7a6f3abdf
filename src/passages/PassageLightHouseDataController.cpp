// Lighthouse levels, stages, prices and income multiplier.
#include "passages/PassageLightHouseDataController.h"

// Answers upgrade questions about one lighthouse and performs its upgrade. The settings and the
// lighthouse record are held by reference, so both must outlive the controller. The level is read
// from the record on each call, so profit, stage and price follow Upgrade at once with no cache to
// refresh.
PassageLightHouseDataController::PassageLightHouseDataController(
    std::string passageId, const PassageHouseLighthouseSettings& settings,
    PassageLighthouse& lighthouse, double balanceMultiplier)
    : PassageHouseDataController(std::move(passageId), settings, lighthouse),
      _lighthouseSettings(settings),
      _passageLighthouse(lighthouse),
      _balanceMultiplier(balanceMultiplier) {}

double PassageLightHouseDataController::GetProfit(const PassageHouseLighthouseSettings& settings,
                                                  int level) {
    // Without this guard level 0 would fall below the neutral factor. With a rise of 0.05, level 0
    // and level 1 both give 1.0 and level 5 gives 1.0 + 0.05 * 4 = 1.2.
    if (level <= 0) return 1.0;
    return 1.0 + settings.UpgradebleInfo().LeveUPIncomeRise() * (level - 1);
}

int PassageLightHouseDataController::ElolveLevel() const {
    return _lighthouseSettings.UpgradebleSettings().StagesReached(CurrentLevel());
}

const UpgradebleInfo* PassageLightHouseDataController::NextUpgradeInfo() const {
    return _lighthouseSettings.UpgradebleSettings().GetNextInfoSettings(CurrentLevel());
}

const UpgradebleInfo* PassageLightHouseDataController::CurrentUpgradeInfo() const {
    return _lighthouseSettings.UpgradebleSettings().GetInfoByLevel(CurrentLevel());
}

bool PassageLightHouseDataController::IsEvolve() const {
    const UpgradebleInfo* next = NextUpgradeInfo();
    // True just below a stage: with a stage at level 5, level 4 qualifies and level 3 does not.
    return next != nullptr && next->Level == CurrentLevel() + 1;
}

int PassageLightHouseDataController::NextEvolveLevel() const {
    const UpgradebleInfo* next = NextUpgradeInfo();
    return next != nullptr && next->Level > CurrentLevel() ? next->Level : -1;
}

double PassageLightHouseDataController::Price() const {
    const int level = CurrentLevel();
    // Level 0 is tested first, so the purchase takes the buy multiplier even when a stage starts
    // at level 1.
    const double factor = level == 0   ? BUY_PRICE_MULTIPLIER
                          : IsEvolve() ? EVOLVE_PRICE_MULTIPLIER
                                       : BASE_PRICE_MULTIPLIER;
    // Unlike vehicles and crew, the lighthouse's step L -> L + 1 is priced at L.
    return _lighthouseSettings.UpgradebleInfo().GeneralUpgradePriceSettings().GetUpgradePrice(
               level) *
           _balanceMultiplier * factor;
}

void PassageLightHouseDataController::Upgrade() {
    // The level changes before the event, so listeners already read the new level and price.
    _passageLighthouse.Level += 1;
    OnUpgraded.Raise(this);
}

bool PassageLightHouseDataController::UpgradeAvailable(double money, int continentLevel) const {
    (void)continentLevel;
    // At MaxLevel the answer is false whatever the money.
    return (money >= Price() || IsEvolve()) && CurrentLevel() < MaxLevel();
}

// Vehicle upgrade values and prices.
#include "passages/TransportDataController.h"

// Works out what one vehicle slot earns, shows and costs next, from the saved level and the slot's
// settings. Both are held by reference and must outlive this object. No result is cached, so a
// changed level shows in the next call. Upgrade moves the level and then raises OnUpgraded.
TransportDataController::TransportDataController(std::string passageId, ::Transport& transport,
                                                 const ::PassageTransportInfo& info,
                                                 double balanceMultiplier)
    : PassageId(std::move(passageId)),
      Transport(transport),
      PassageTransportInfo(info),
      _balanceMultiplier(balanceMultiplier) {}

const UpgradebleSettings& TransportDataController::Stages() const {
    if (!PassageTransportInfo.PassageTransportSettings)
        throw platform::ContentError("", PassageTransportInfo.Id, "vehicle slot without a model");
    return PassageTransportInfo.PassageTransportSettings->GetUpgradebleSettings();
}

std::string TransportDataController::CurrentIcon() const {
    if (const auto* info = CurrentUpgradeInfo()) return info->Icon;
    const auto& stages = Stages().UpgradebleInfos();
    return stages.empty() ? std::string() : stages.front().Icon;
}

int TransportDataController::ElolveLevel() const {
    return Stages().StagesReached(Transport.Level);
}

int TransportDataController::ContinentLevelToUnlock() const {
    return PassageTransportInfo.TransportUpgradeInfo.LevelToUnlock();
}

int TransportDataController::MaxLevel() const {
    return PassageTransportInfo.TransportUpgradeInfo.MaxLevel();
}

const UpgradebleInfo* TransportDataController::NextUpgradeInfo() const {
    return Stages().GetNextInfoSettings(Transport.Level);
}

const UpgradebleInfo* TransportDataController::CurrentUpgradeInfo() const {
    return Stages().GetInfoByLevel(Transport.Level);
}

bool TransportDataController::IsEvolve() const {
    // Only the level directly below a stage counts: with the next stage at 25, level 24 is an
    // evolve and level 23 is not. Without a next stage the answer is false.
    const auto* next = NextUpgradeInfo();
    return next && next->Level == Transport.Level + 1;
}

double TransportDataController::Price() const {
    const int level = Transport.Level;
    // Level 0 is tested first, so the first purchase takes the buy multiplier even when a stage
    // starts at level 1.
    double factor = level == 0   ? BUY_PRICE_MULTIPLIER
                    : IsEvolve() ? EVOLVE_PRICE_MULTIPLIER
                                 : BASE_PRICE_MULTIPLIER;
    return PassageTransportInfo.TransportUpgradeInfo.GeneralUpgradePriceSettings().GetUpgradePrice(
               level + 1) *
           _balanceMultiplier * factor;
}

void TransportDataController::Upgrade() {
    // The level goes up before the event, so listeners already read the new one.
    Transport.Level += 1;
    OnUpgraded.Raise(this);
}

double TransportDataController::IncomeCoeffValue() const {
    // Level 0 earns nothing and level 1 gives the plain 1.0; with a rise of 0.1, level 4 gives 1 +
    // 0.1 * 3 = 1.3.
    if (Transport.Level <= 0) return 0.0;
    return 1.0 +
           PassageTransportInfo.TransportUpgradeInfo.LeveUPIncomeRise() * (Transport.Level - 1);
}

bool TransportDataController::UpgradeAvailable(double money, int continentLevel) const {
    return (money >= Price() || IsEvolve()) && Transport.Level < MaxLevel() &&
           continentLevel >= ContinentLevelToUnlock();
}

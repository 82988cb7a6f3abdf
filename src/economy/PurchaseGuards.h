// Purchase paths the upgrade screens need on top of the plain purchase functions: a charge at
// the price the player was shown, rewards that arrive after their target may be gone, and the
// continent-record save that must follow a doubloon purchase at once.
#pragma once

#include "platform/handle.h"

#include <string>

class ContinentComponent;
class IContinentUpgrade;
class PassageComponent;
class PassageTransportUpgradesData;

namespace PurchaseGuards {

// The passage's runtime exists and is not on its way out (a reset destroys it at frame end).
bool IsPassageAlive(const PassageComponent* passage);

// One level of a passage-wide upgrade for exactly `shownPrice`. Refused (nothing changes, a log
// line) below the cap check, when short of money, or when the current price is no longer the one
// shown, so a stale label can never charge a different amount.
bool UpgradePassageWideAtShownPrice(ContinentComponent& continent,
                                    PassageTransportUpgradesData& upgrade, double shownPrice);

// A free level earned by a video, delivered later: dropped with a log line when the passage
// runtime is gone or the upgrade is at its cap. Nothing is charged either way.
bool GrantFreePassageWide(platform::Ref<PassageComponent> passage, const std::string& upgradeId);

// A continent upgrade for doubloons, then the continent record written straight away: the
// doubloon preference is flushed at once, so the level must be on disk as soon.
bool UpgradeContinentAndSave(ContinentComponent& continent, IContinentUpgrade& upgrade);

} // namespace PurchaseGuards

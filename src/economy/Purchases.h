// Every way money or doubloons change hands, one function each. Each checks the cap and the
// price before charging (nothing is paid for a step that cannot be taken), then takes the
// step in the order the matching button does. UI buttons and the sim's bot call only these.
#pragma once

#include "passages/PassageComponent.h"

#include <string>

class ContinentComponent;
class ContinentsController;
class ContinentSettings;
class CrewMemberDataController;
class IContinentUpgrade;
class PassageTransportUpgradesData;
class TransportDataController;

namespace Purchases {

// An unlocked, unbought passage for its price.
bool BuyPassage(PassageComponent& passage);
// A house whose level is reached. The hangar delivers its first vehicle, the lighthouse its
// first level.
bool BuyHouse(ContinentComponent& continent, PassageComponent& passage, const std::string& houseId);
// The next level of a vehicle slot: the first level (buy), a plain level, or an evolve step
// (priced with the dynamic coefficient, which then rises). The slot's house must be bought.
bool UpgradeTransport(ContinentComponent& continent, PassageComponent& passage,
                      TransportDataController& transport);
// What UpgradeTransport charges for the vehicle's next level (evolve steps included).
double TransportUpgradePrice(const TransportDataController& transport);
// The house that sells a vehicle slot, or null when no house lists it.
const PassageComponent::PassageHouseData* HouseOfTransport(const PassageComponent& passage,
                                                           const std::string& transportId);
// The next level of a crew member (an evolve step is priced with the dynamic coefficient).
bool UpgradeCrewMember(ContinentComponent& continent, CrewMemberDataController& crew);
// The next level of a passage-wide upgrade.
bool UpgradePassageWide(ContinentComponent& continent, PassageTransportUpgradesData& upgrade);
// The next level of a continent upgrade, for doubloons.
bool UpgradeContinent(IContinentUpgrade& upgrade);

// The level reward before the video choice: reward-for-level(next) × base multiplier ×
// balance[RewardForLevel].
double LevelReward(const ContinentComponent& continent);
// Takes the next level when its experience is complete: the reward divided by the video
// factor, or the whole reward with a video.
bool ClaimLevel(ContinentComponent& continent, bool withVideo);

// Buys a continent whose predecessor is owned without entering it.
bool BuyContinentForMoney(ContinentsController& controller, const ContinentSettings& settings);
bool BuyContinentForDoubloons(ContinentsController& controller, const ContinentSettings& settings);
// Whether the continent is for sale: not owned, and its predecessor (if any) owned.
bool IsContinentBuyable(const ContinentsController& controller, const ContinentSettings& settings);

// Pays an offline offer (base or video amount) and clears every continent's offline time.
void ClaimOffline(double amount);

// Doubloons += reward, the continent's progress reset and everything saved, in one frame.
bool Reset(ContinentsController& controller, ContinentComponent& continent, double reward);
// The reset panel's video button: the first reset pays the video factor without a video.
double ResetReward(const ContinentComponent& continent, bool withVideo);

} // namespace Purchases

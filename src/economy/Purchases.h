// Every way money or doubloons change hands, one function each. Each checks the cap and the
// price before charging (nothing is paid for a step that cannot be taken), then takes the
// step in the order the matching button does. UI buttons and the sim's bot call only these.
#pragma once

#include "passages/PassageComponent.h"

#include <functional>
#include <string>

class ContinentComponent;
class DoubloonsChest;
class ContinentsController;
class ContinentSettings;
class CrewMemberDataController;
class IContinentUpgrade;
class IUpgradebleController;
class PassageTransportUpgradesData;
class TransportDataController;

namespace Purchases {

// An unlocked, unbought passage for its price.
bool BuyPassage(PassageComponent& passage);
// A house whose level is reached. The hangar delivers its first vehicle, the lighthouse its
// first level.
bool BuyHouse(ContinentComponent& continent, PassageComponent& passage, const std::string& houseId);
// The face of an upgrade item a step is taken through. On an evolve step it decides where the
// evolve-price coefficient goes: the upgrade face lowers it (× DynamicRewardAbbreviate), the
// evolve face of vehicles and the lighthouse raises it (× DynamicRewardMultiplier), the crew
// member's evolve face leaves it.
enum class ItemFace { Buy, Upgrade, Evolve, EvolveCrew };

// The price `face` shows for the item's next level: Price, times the coefficient on an evolve
// step (never on the buy face).
double ItemStepPrice(const IUpgradebleController& item, ItemFace face);

// The item's next level through `face` for exactly `shownPrice`. Refused, with nothing changed,
// at or past the cap, below the continent level the item needs, on a face that does not offer
// this step, when the balance is short, and (with a log line) when the price is no longer the one
// shown. Effects run in the face's order: buy and evolve faces charge, then level; the upgrade
// face moves the coefficient (evolve step), levels, then charges. `beforeLevel` runs right before
// the level-up (where a face changes panels).
bool TakeItemStep(ContinentComponent& continent, IUpgradebleController& item, ItemFace face,
                  double shownPrice, const std::function<void()>& beforeLevel = {});
// An evolve step earned by a video on `face` (Evolve or EvolveCrew): nothing is charged, the
// coefficient moves as for money. Refused at the cap or when the next level is no evolve step.
bool GrantItemEvolve(IUpgradebleController& item, ItemFace face,
                     const std::function<void()>& beforeLevel = {});

// The next level of a vehicle slot: the first level (buy face), a plain level (upgrade face), or
// an evolve step through `evolveFace` (Upgrade or Evolve, which decides the coefficient move).
// The slot's passage and house must be bought.
bool UpgradeTransport(ContinentComponent& continent, PassageComponent& passage,
                      TransportDataController& transport, ItemFace evolveFace);
// What UpgradeTransport charges for the vehicle's next level (evolve steps included; the upgrade
// and evolve faces show the same price).
double TransportUpgradePrice(const TransportDataController& transport);
// TransportUpgradePrice in two parts, for a caller that prices many vehicles while only the
// shared coefficient moves: the vehicle's own price, and whether the coefficient multiplies it.
struct StepPriceParts {
    double price = 0.0;
    bool withCoefficient = false;
    double Total() const;
};
StepPriceParts TransportUpgradePriceParts(const TransportDataController& transport);
// The face a player would tap for the item's next level, with `evolveFace` on an evolve step.
ItemFace FaceFor(const IUpgradebleController& item, ItemFace evolveFace);
// The house that sells a vehicle slot, or null when no house lists it.
const PassageComponent::PassageHouseData* HouseOfTransport(const PassageComponent& passage,
                                                           const std::string& transportId);
// The next level of a crew member: hire, plain level, or an evolve step through `evolveFace`
// (Upgrade lowers the coefficient, EvolveCrew leaves it), priced with the coefficient.
bool UpgradeCrewMember(ContinentComponent& continent, CrewMemberDataController& crew,
                       ItemFace evolveFace);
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

// A shown doubloon chest's reward: doubloons += reward, then the chest leaves and its
// generator writes its state in the same frame. False, with nothing paid, for a chest that is
// not shown.
bool CollectChest(DoubloonsChest& chest);

} // namespace Purchases

// The purchase functions.
#include "economy/Purchases.h"

#include "core/GameEvents.h"
#include "core/Saves.h"
#include "core/SoundCues.h"
#include "economy/BalanceSettings.h"
#include "economy/ContinentComponent.h"
#include "economy/ContinentStore.h"
#include "economy/ContinentsController.h"
#include "economy/ResetValue.h"
#include "economy/RewardMultipliers.h"
#include "events/DoubloonsGenerator.h"
#include "passages/CrewMemberDataController.h"
#include "passages/IUpgradebleController.h"
#include "passages/PassageComponent.h"
#include "platform/audio/audio.h"
#include "platform/log.h"

using Modules::Saves::Saves;

namespace Purchases {
namespace {
// Carries out each purchase, grant, claim and reset by checking every refusal first and changing
// balances and levels only afterwards, so a false return leaves money, doubloons and levels as
// they were. Vehicles and crew members go through FaceFor, ItemStepPrice and TakeItemStep, where
// the face decides the order of effects and what happens to the shared evolve-price coefficient.
// Money sits behind a continent's data controller, while doubloons, the coefficient and the reset
// count come from Saves. Continent purchases and offline claims end in a GameEvents signal whose
// listeners do the rest.
constexpr const char* TAG = "Purchases";

// Checks and charges in one call, so callers must finish their other refusals first. The negated
// <= also refuses a NaN price or balance, which a plain > test would let through. A price equal to
// the balance is accepted and leaves 0.
bool Pay(ContinentDataController& data, double price) {
    if (!(price <= data.Money())) return false;
    data.SetMoney(data.Money() - price);
    return true;
}

// Serves the stale-price log line; the "?" is reached only by a value outside the enum.
const char* FaceName(ItemFace face) {
    switch (face) {
    case ItemFace::Buy:
        return "buy";
    case ItemFace::Upgrade:
        return "upgrade";
    case ItemFace::Evolve:
        return "evolve";
    case ItemFace::EvolveCrew:
        return "crew evolve";
    }
    return "?";
}

// Whether `face` offers the item's next level at all.
bool FaceOffersStep(const IUpgradebleController& item, ItemFace face) {
    const int level = item.CurrentLevel();
    // The upgrade face accepts every step above level 0, evolve steps included, while the two
    // evolve faces accept evolve steps alone. At level 0 only the buy face fits, even if the item
    // reports an evolve.
    switch (face) {
    case ItemFace::Buy:
        return level == 0;
    case ItemFace::Upgrade:
        return level > 0;
    case ItemFace::Evolve:
    case ItemFace::EvolveCrew:
        return level > 0 && item.IsEvolve();
    }
    return false;
}

void MoveCoefficient(float factor) {
    Saves::SetDynamicImprovePriceCoef(Saves::GetDynamicImprovePriceCoef() * factor);
}

// Every money or doubloon purchase sounds the same, wherever it was taken.
void SoundPurchase() {
    platform::Audio::Play(SoundCues::Purchase);
}

// Calling an empty std::function throws, and beforeLevel is empty by default, hence the test.
void RunHook(const std::function<void()>& hook) {
    if (hook) hook();
}

} // namespace

// The coefficient applies only when the face is not Buy, the level is above 0 and the next step is
// an evolve. With a price of 200 and a coefficient of 1.5 that gives 300; otherwise the price
// stays 200.
double ItemStepPrice(const IUpgradebleController& item, ItemFace face) {
    return StepPriceParts{item.Price(),
                          face != ItemFace::Buy && item.CurrentLevel() > 0 && item.IsEvolve()}
        .Total();
}

// The coefficient is read at the time of the call, so parts kept by a caller follow its later
// moves without asking the vehicle again. They must be rebuilt once the vehicle's level or own
// price changes.
double StepPriceParts::Total() const {
    return withCoefficient ? price * static_cast<double>(Saves::GetDynamicImprovePriceCoef())
                           : price;
}

StepPriceParts TransportUpgradePriceParts(const TransportDataController& transport) {
    // Passing Evolve here is arbitrary between the evolve faces: the test below only tells Buy
    // from the rest, so Upgrade would give the same parts.
    const ItemFace face = FaceFor(transport, ItemFace::Evolve);
    return {transport.Price(),
            face != ItemFace::Buy && transport.CurrentLevel() > 0 && transport.IsEvolve()};
}

ItemFace FaceFor(const IUpgradebleController& item, ItemFace evolveFace) {
    // Level 0 is tested before IsEvolve, so a first level is always a purchase without the
    // coefficient.
    if (item.CurrentLevel() == 0) return ItemFace::Buy;
    return item.IsEvolve() ? evolveFace : ItemFace::Upgrade;
}

// All refusals come before the first change. The price is computed once and kept, so neither the
// coefficient move nor the level-up can alter what is charged.
bool TakeItemStep(ContinentComponent& continent, IUpgradebleController& item, ItemFace face,
                  double shownPrice, const std::function<void()>& beforeLevel) {
    // An old save can sit above a cap that content has since lowered: that is the cap too.
    if (item.CurrentLevel() >= item.MaxLevel()) return false;
    // Reaching the required level exactly is enough.
    if (continent.Record().Level < item.ContinentLevelToUnlock()) return false;
    if (!FaceOffersStep(item, face)) return false;
    const double price = ItemStepPrice(item, face);
    // Exact comparison of doubles is intended: the shown price has to come from the same
    // calculation, not from a rounded label.
    if (price != shownPrice) {
        platform::Log::Warningf(TAG,
                                "{} {} at level {}: shown price {} is stale (now {}); not "
                                "charged",
                                item.ObjectID(), FaceName(face), item.CurrentLevel(), shownPrice,
                                price);
        return false;
    }
    ContinentDataController& data = continent.ContinentDataController();
    if (!(price <= data.Money())) return false;
    const bool evolve = face != ItemFace::Buy && item.IsEvolve();
    switch (face) {
    case ItemFace::Upgrade:
        // With a price of 100, a coefficient of 2 and a factor of 0.5, the player still pays 200;
        // the lowered coefficient of 1 counts from the next evolve step on.
        if (evolve) MoveCoefficient(Balance::Settings().DynamicRewardAbbreviate());
        RunHook(beforeLevel);
        item.Upgrade();
        // The balance is read again here, so money changed by the hook or the level-up is kept
        // rather than overwritten.
        data.SetMoney(data.Money() - price);
        break;
    case ItemFace::Buy:
    // Neither of these faces touches the coefficient, which is all that separates EvolveCrew from
    // Evolve below.
    case ItemFace::EvolveCrew:
        data.SetMoney(data.Money() - price);
        RunHook(beforeLevel);
        item.Upgrade();
        break;
    case ItemFace::Evolve:
        data.SetMoney(data.Money() - price);
        RunHook(beforeLevel);
        item.Upgrade();
        // Moved last, so whatever reads a price during the hook or the level-up still sees the old
        // coefficient.
        MoveCoefficient(Balance::Settings().DynamicRewardMultiplier());
        break;
    }
    SoundPurchase();
    return true;
}

bool GrantItemEvolve(IUpgradebleController& item, ItemFace face,
                     const std::function<void()>& beforeLevel) {
    // FaceOffersStep alone would also pass plain levels on the upgrade face and first levels on
    // the buy face; this line limits free steps to evolves.
    if (face != ItemFace::Evolve && face != ItemFace::EvolveCrew) return false;
    if (item.CurrentLevel() >= item.MaxLevel() || !FaceOffersStep(item, face)) return false;
    RunHook(beforeLevel);
    item.Upgrade();
    if (face == ItemFace::Evolve) MoveCoefficient(Balance::Settings().DynamicRewardMultiplier());
    return true;
}

const PassageComponent::PassageHouseData* HouseOfTransport(const PassageComponent& passage,
                                                           const std::string& transportId) {
    // The first pier house listing the id wins. Houses with other settings fail the cast and are
    // skipped.
    for (const auto& h : passage.PassageHouses()) {
        const auto* pier = dynamic_cast<const PassageHousePierSettings*>(h.Settings);
        if (pier == nullptr) continue;
        for (const auto& id : pier->TransportIds())
            if (id == transportId) return &h;
    }
    return nullptr;
}

double TransportUpgradePrice(const TransportDataController& transport) {
    return TransportUpgradePriceParts(transport).Total();
}

bool BuyPassage(PassageComponent& passage) {
    ContinentComponent* continent = passage.Continent();
    if (continent == nullptr || passage.Passage().IsBought) return false;
    if (!passage.PassageSettings().CheckIsUnlock(continent->ConditionView())) return false;
    // No money is checked or moved in this function itself; Buy() has the last word, and its
    // refusal also skips the sound.
    if (!passage.Buy()) return false;
    SoundPurchase();
    return true;
}

bool BuyHouse(ContinentComponent& continent, PassageComponent& passage,
              const std::string& houseId) {
    auto* house = passage.GetPassageHouseById(houseId);
    if (house == nullptr || house->Record->IsBought) return false;
    if (continent.Record().Level < house->Settings->LevelToUnlock()) return false;
    ContinentDataController& data = continent.ContinentDataController();
    const double price = house->Settings->BuyPrice();
    if (!(price <= data.Money())) return false;
    // Marked as bought before the charge, so anything reacting to the new balance already finds
    // the house owned.
    house->Record->IsBought = true;
    data.SetMoney(data.Money() - price);
    if (houseId == PassageHouseIds::HOUSE_HANGAR) {
        const auto* hangar = dynamic_cast<const PassageHousePierSettings*>(house->Settings);
        // The first id in the hangar's list is the vehicle that comes with it. The level test
        // keeps a vehicle that already has a level from gaining another.
        if (hangar != nullptr && !hangar->TransportIds().empty()) {
            if (auto* first = passage.GetTransportDataById(hangar->TransportIds().front()))
                if (first->CurrentLevel() == 0) first->Upgrade();
        }
    } else if (houseId == PassageHouseIds::HOUSE_LIGHTHOUSE) {
        // Through the controller, so the lighthouse model, markers and trip income hear it.
        if (auto* lighthouse =
                dynamic_cast<PassageLightHouseDataController*>(house->Controller.get())) {
            if (lighthouse->CurrentLevel() == 0) lighthouse->Upgrade();
        } else if (auto* record = dynamic_cast<PassageLighthouse*>(house->Record.get())) {
            // Without a lighthouse controller the level goes straight into the record: 0 becomes
            // 1, a higher level stays.
            if (record->Level == 0) record->Level = 1;
        }
    }
    SoundPurchase();
    return true;
}

bool UpgradeTransport(ContinentComponent& continent, PassageComponent& passage,
                      TransportDataController& transport, ItemFace evolveFace) {
    if (!passage.Passage().IsBought) return false;
    // A vehicle that no house lists needs only its passage to be bought.
    if (const auto* house = HouseOfTransport(passage, transport.Transport.Id))
        if (!house->Record->IsBought) return false;
    const ItemFace face = FaceFor(transport, evolveFace);
    // The price is taken in the same call, so the stale-price refusal is not meant to trigger
    // here. A screen that displayed a price earlier should call TakeItemStep with that price
    // instead.
    return TakeItemStep(continent, transport, face, ItemStepPrice(transport, face));
}

bool UpgradeCrewMember(ContinentComponent& continent, CrewMemberDataController& crew,
                       ItemFace evolveFace) {
    // evolveFace matters only on an evolve step; hiring and plain levels get their face from
    // FaceFor.
    const ItemFace face = FaceFor(crew, evolveFace);
    return TakeItemStep(continent, crew, face, ItemStepPrice(crew, face));
}

bool UpgradePassageWide(ContinentComponent& continent, PassageTransportUpgradesData& upgrade) {
    if (!upgrade.IsAvailable()) return false;
    ContinentDataController& data = continent.ContinentDataController();
    // Price() is read and paid before LvlUp(), so the charge belongs to the level being bought.
    if (!Pay(data, upgrade.Price())) return false;
    upgrade.LvlUp();
    SoundPurchase();
    return true;
}

bool UpgradeContinent(IContinentUpgrade& upgrade) {
    // An upgrade without settings has no known cap and is refused like one at its cap.
    if (upgrade.Settings() == nullptr || upgrade.Level() >= upgrade.Settings()->MaxLevel())
        return false;
    auto& doubloons = Saves::Doubloon();
    const double price = upgrade.Price();
    if (!(doubloons.Value() >= price)) return false;
    doubloons.SetValue(doubloons.Value() - price);
    upgrade.Upgrade();
    SoundPurchase();
    return true;
}

double LevelReward(const ContinentComponent& continent) {
    // Looks at the level about to be reached, so it has to be called before LvlUp().
    const int next = continent.Record().Level + 1;
    const auto& multipliers = RewardMultiplierSettings::Get().LevelUp;
    return continent.Settings().ContinentLevelSettings().CalculateRewardForLevel(next) *
           multipliers._baseMultiplier *
           Balance::Settings().Continent(continent.Settings().ContinentId(),
                                         Quavelo::ContinentEntity::RewardForLevel);
}

bool ClaimLevel(ContinentComponent& continent, bool withVideo) {
    const Continent& record = continent.Record();
    // RemainingExp counts down, so anything above 0 means the level is not complete yet.
    if (record.Level >= ContinentLevelSettings::MAX_LEVEL || record.RemainingExp > 0) return false;
    // Taken before LvlUp(), or it would pay for the level after. With a table reward of 100, a
    // balance factor of 1 and the default multipliers 3 and 5, the video pays 300 and the plain
    // claim 60.
    const double reward = LevelReward(continent);
    const double money =
        withVideo ? reward : reward / RewardMultiplierSettings::Get().LevelUp._adsMultiplier;
    ContinentDataController& data = continent.ContinentDataController();
    data.LvlUp();
    data.SetMoney(data.Money() + money);
    return true;
}

bool IsContinentBuyable(const ContinentsController& controller, const ContinentSettings& settings) {
    if (controller.Find(settings.ContinentId()) != nullptr) return false;
    const std::string& previous = settings.PreviousContinentId();
    // A continent without a predecessor is for sale as soon as it is not owned.
    return previous.empty() || controller.Find(previous) != nullptr;
}

bool BuyContinentForMoney(ContinentsController& controller, const ContinentSettings& settings) {
    if (!IsContinentBuyable(controller, settings) || controller.Continents().empty()) return false;
    // Money is one shared balance, so the first owned continent's controller can pay; with no
    // continent there is none to charge, hence the empty check above.
    ContinentDataController& data = controller.Continents().front()->ContinentDataController();
    if (!Pay(data, settings.Price())) return false;
    GameEvents::OnContinentBought.Raise(settings.ContinentId());
    SoundPurchase();
    return true;
}

bool BuyContinentForDoubloons(ContinentsController& controller, const ContinentSettings& settings) {
    if (!IsContinentBuyable(controller, settings)) return false;
    auto& doubloons = Saves::Doubloon();
    if (!(settings.Price() <= doubloons.Value())) return false;
    // The new continent's first record is on disk before its price is charged: a failed write
    // leaves the player the doubloons and no continent; the creation below then loads it.
    if (!controller.SaveContinent(*controller.NewRecord(settings))) {
        platform::Log::Errorf(TAG, "{} not bought: its record could not be written",
                              settings.ContinentId());
        return false;
    }
    doubloons.SetValue(doubloons.Value() - settings.Price());
    GameEvents::OnContinentBought.Raise(settings.ContinentId());
    SoundPurchase();
    return true;
}

void ClaimOffline(double amount) {
    // The amount goes out unchanged and no balance is touched here; the event's listeners do the
    // paying.
    GameEvents::OnOfflineReward.Raise(amount);
}

double ResetReward(const ContinentComponent& continent, bool withVideo) {
    const double value = ContinentReset::ResetValue(continent.ContinentDataController());
    // The first reset pays 15 × 2 = 30 with the default factor, video or not. Later, at level 6
    // below the cap with an upgrade value of 2, it is 2 × 5 = 10, or 20 with a video.
    const bool multiplied = withVideo || Saves::TotalResetsCount().Value() <= 0;
    return multiplied ? value * RewardMultiplierSettings::Get().Reset._adsMultiplierValue : value;
}

bool Reset(ContinentsController& controller, ContinentComponent& continent, double reward) {
    // The reset record is written before a doubloon is paid: a failed write changes nothing,
    // and a kill between the two can cost the pay but never keep it beside an undone reset
    // (which would let the same progress be reset and paid again).
    auto reset = RecordCopy::CopyContinent(continent.Record());
    // Works on the copy, so the running continent keeps its progress if the write below fails.
    continent.ContinentDataController().ResetRecord(*reset);
    if (!controller.SaveContinent(*reset)) {
        platform::Log::Errorf(TAG, "{}: reset not done: its record could not be written",
                              continent.Record().Id);
        return false;
    }
    auto& doubloons = Saves::Doubloon();
    // The reward is paid as given, so the caller must work it out from the progress before the
    // reset.
    doubloons.SetValue(doubloons.Value() + reward);
    continent.ResetProgress();
    if (!controller.SaveAll())
        platform::Log::Error(TAG, "reset saved only in part; the next save retries");
    // Still a success when SaveAll fails: the reset record was written earlier and the doubloons
    // are already paid.
    return true;
}

bool CollectChest(DoubloonsChest& chest) {
    if (!chest.IsShown()) return false;
    auto& doubloons = Saves::Doubloon();
    // Paid before FinishCollect(), so the balance already holds the reward when the chest wraps
    // up.
    doubloons.SetValue(doubloons.Value() + chest._reward);
    chest.FinishCollect();
    platform::Log::Infof(TAG, "chest collected; doubloons {}", doubloons.Value());
    return true;
}

} // namespace Purchases

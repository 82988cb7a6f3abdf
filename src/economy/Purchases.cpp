// The purchase functions.
#include "economy/Purchases.h"

#include "core/GameEvents.h"
#include "core/Saves.h"
#include "economy/BalanceSettings.h"
#include "economy/ContinentComponent.h"
#include "economy/ContinentsController.h"
#include "economy/ResetValue.h"
#include "economy/RewardMultipliers.h"
#include "passages/PassageComponent.h"
#include "platform/log.h"

using Modules::Saves::Saves;

namespace Purchases {
namespace {
constexpr const char* TAG = "Purchases";

bool Pay(ContinentDataController& data, double price) {
    if (!(price <= data.Money())) return false;
    data.SetMoney(data.Money() - price);
    return true;
}

} // namespace

const PassageComponent::PassageHouseData* HouseOfTransport(const PassageComponent& passage,
                                                           const std::string& transportId) {
    for (const auto& h : passage.PassageHouses()) {
        const auto* pier = dynamic_cast<const PassageHousePierSettings*>(h.Settings);
        if (pier == nullptr) continue;
        for (const auto& id : pier->TransportIds())
            if (id == transportId) return &h;
    }
    return nullptr;
}

double TransportUpgradePrice(const TransportDataController& transport) {
    if (transport.CurrentLevel() > 0 && transport.IsEvolve())
        return transport.Price() * static_cast<double>(Saves::GetDynamicImprovePriceCoef());
    return transport.Price();
}

bool BuyPassage(PassageComponent& passage) {
    ContinentComponent* continent = passage.Continent();
    if (continent == nullptr || passage.Passage().IsBought) return false;
    if (!passage.PassageSettings().CheckIsUnlock(continent->ConditionView())) return false;
    return passage.Buy();
}

bool BuyHouse(ContinentComponent& continent, PassageComponent& passage,
              const std::string& houseId) {
    auto* house = passage.GetPassageHouseById(houseId);
    if (house == nullptr || house->Record->IsBought) return false;
    if (continent.Record().Level < house->Settings->LevelToUnlock()) return false;
    ContinentDataController& data = continent.ContinentDataController();
    const double price = house->Settings->BuyPrice();
    if (!(price <= data.Money())) return false;
    house->Record->IsBought = true;
    data.SetMoney(data.Money() - price);
    if (houseId == PassageHouseIds::HOUSE_HANGAR) {
        const auto* hangar = dynamic_cast<const PassageHousePierSettings*>(house->Settings);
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
            if (record->Level == 0) record->Level = 1;
        }
    }
    return true;
}

bool UpgradeTransport(ContinentComponent& continent, PassageComponent& passage,
                      TransportDataController& transport) {
    if (!passage.Passage().IsBought) return false;
    if (transport.CurrentLevel() >= transport.MaxLevel()) return false;
    if (continent.Record().Level < transport.ContinentLevelToUnlock()) return false;
    if (const auto* house = HouseOfTransport(passage, transport.Transport.Id))
        if (!house->Record->IsBought) return false;
    ContinentDataController& data = continent.ContinentDataController();
    if (transport.CurrentLevel() == 0) {
        // The buy button.
        if (!Pay(data, transport.Price())) return false;
        transport.Upgrade();
        return true;
    }
    if (transport.IsEvolve()) {
        const double price = TransportUpgradePrice(transport);
        if (!Pay(data, price)) return false;
        transport.Upgrade();
        Saves::SetDynamicImprovePriceCoef(Saves::GetDynamicImprovePriceCoef() *
                                          Balance::Settings().DynamicRewardMultiplier());
        return true;
    }
    const double price = transport.Price();
    if (!(price <= data.Money())) return false;
    transport.Upgrade();
    data.SetMoney(data.Money() - price);
    return true;
}

bool UpgradeCrewMember(ContinentComponent& continent, CrewMemberDataController& crew) {
    if (crew.CurrentLevel() >= crew.MaxLevel()) return false;
    ContinentDataController& data = continent.ContinentDataController();
    const bool evolve = crew.CurrentLevel() > 0 && crew.IsEvolve();
    const double price =
        crew.Price() * (evolve ? static_cast<double>(Saves::GetDynamicImprovePriceCoef()) : 1.0);
    if (!(price <= data.Money())) return false;
    if (crew.CurrentLevel() == 0) {
        data.SetMoney(data.Money() - price);
        crew.Upgrade();
    } else if (evolve) {
        data.SetMoney(data.Money() - price);
        crew.Upgrade();
    } else {
        crew.Upgrade();
        data.SetMoney(data.Money() - price);
    }
    return true;
}

bool UpgradePassageWide(ContinentComponent& continent, PassageTransportUpgradesData& upgrade) {
    if (!upgrade.IsAvailable()) return false;
    ContinentDataController& data = continent.ContinentDataController();
    if (!Pay(data, upgrade.Price())) return false;
    upgrade.LvlUp();
    return true;
}

bool UpgradeContinent(IContinentUpgrade& upgrade) {
    if (upgrade.Settings() == nullptr || upgrade.Level() >= upgrade.Settings()->MaxLevel())
        return false;
    auto& doubloons = Saves::Doubloon();
    const double price = upgrade.Price();
    if (!(doubloons.Value() >= price)) return false;
    doubloons.SetValue(doubloons.Value() - price);
    upgrade.Upgrade();
    return true;
}

double LevelReward(const ContinentComponent& continent) {
    const int next = continent.Record().Level + 1;
    const auto& multipliers = RewardMultiplierSettings::Get().LevelUp;
    return continent.Settings().ContinentLevelSettings().CalculateRewardForLevel(next) *
           multipliers._baseMultiplier *
           Balance::Settings().Continent(continent.Settings().ContinentId(),
                                         Quavelo::ContinentEntity::RewardForLevel);
}

bool ClaimLevel(ContinentComponent& continent, bool withVideo) {
    const Continent& record = continent.Record();
    if (record.Level >= ContinentLevelSettings::MAX_LEVEL || record.RemainingExp > 0) return false;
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
    return previous.empty() || controller.Find(previous) != nullptr;
}

bool BuyContinentForMoney(ContinentsController& controller, const ContinentSettings& settings) {
    if (!IsContinentBuyable(controller, settings) || controller.Continents().empty()) return false;
    ContinentDataController& data = controller.Continents().front()->ContinentDataController();
    if (!Pay(data, settings.Price())) return false;
    GameEvents::OnContinentBought.Raise(settings.ContinentId());
    return true;
}

bool BuyContinentForDoubloons(ContinentsController& controller, const ContinentSettings& settings) {
    if (!IsContinentBuyable(controller, settings)) return false;
    auto& doubloons = Saves::Doubloon();
    if (!(settings.Price() <= doubloons.Value())) return false;
    doubloons.SetValue(doubloons.Value() - settings.Price());
    GameEvents::OnContinentBought.Raise(settings.ContinentId());
    return true;
}

void ClaimOffline(double amount) {
    GameEvents::OnOfflineReward.Raise(amount);
}

double ResetReward(const ContinentComponent& continent, bool withVideo) {
    const double value = ContinentReset::ResetValue(continent.ContinentDataController());
    const bool multiplied = withVideo || Saves::TotalResetsCount().Value() <= 0;
    return multiplied ? value * RewardMultiplierSettings::Get().Reset._adsMultiplierValue : value;
}

bool Reset(ContinentsController& controller, ContinentComponent& continent, double reward) {
    auto& doubloons = Saves::Doubloon();
    doubloons.SetValue(doubloons.Value() + reward);
    continent.ResetProgress();
    // Paid and reset are written together: a kill right after must not pay twice.
    if (!controller.SaveAll())
        platform::Log::Error(TAG, "reset saved only in part; the next save retries");
    return true;
}

} // namespace Purchases

// The passage's "something to buy" rule, house by house, then the passage-wide upgrades.
#include "passages/PassageUpgradeAvailability.h"

#include "economy/ContinentComponent.h"
#include "passages/PassageComponent.h"

#include <algorithm>

namespace {
// A house not yet bought counts when its level is reached and the balance covers it.
bool Buyable(const PassageHouseSettings& settings, double money, int level) {
    return level >= settings.LevelToUnlock() && settings.BuyPrice() <= money;
}

bool AnyVehicle(const PassageComponent& passage, const PassageHousePierSettings& house,
                double money, int level) {
    for (const std::string& id : house.TransportIds())
        if (const TransportDataController* t = passage.GetTransportDataById(id))
            if (t->UpgradeAvailable(money, level)) return true;
    return false;
}
} // namespace

bool PassageUpgradeAvailability::IsAnyUpgradeAvailable(const PassageComponent& passage) {
    if (!passage.Passage().IsBought || passage.Continent() == nullptr) return false;
    const double money = passage.Continent()->ContinentDataController().Money();
    const int level = passage.Continent()->Record().Level;
    // Each house answers only when it has something; otherwise the next one is asked (a bought
    // lighthouse with nothing to offer falls through to the passage-wide upgrades too).
    if (const auto* crew = passage.GetPassageHouseById(PassageHouseIds::HOUSE_CREW)) {
        if (crew->Record->IsBought) {
            for (const auto& c : passage.CrewMemberDataControllers())
                if (c->UpgradeAvailable(money, level)) return true;
        } else if (Buyable(*crew->Settings, money, level)) {
            return true;
        }
    }
    for (const char* id : {PassageHouseIds::HOUSE_HANGAR, PassageHouseIds::HOUSE_PIER}) {
        const auto* house = passage.GetPassageHouseById(id);
        if (house == nullptr) continue;
        if (!house->Record->IsBought) {
            if (Buyable(*house->Settings, money, level)) return true;
            continue;
        }
        if (const auto* pier = dynamic_cast<const PassageHousePierSettings*>(house->Settings))
            if (AnyVehicle(passage, *pier, money, level)) return true;
    }
    if (const auto* lighthouse = passage.GetPassageHouseById(PassageHouseIds::HOUSE_LIGHTHOUSE)) {
        if (lighthouse->Record->IsBought) {
            if (const auto* c = passage.LighthouseDataController())
                if (c->UpgradeAvailable(money, level)) return true;
        } else if (Buyable(*lighthouse->Settings, money, level)) {
            return true;
        }
    }
    const auto& lines = passage.GeneralUpgradesDatas();
    return std::any_of(lines.begin(), lines.end(), [money](const auto& line) {
        return line->IsAvailable() && line->Price() <= money;
    });
}

bool PassageComponent::IsAnyUpgradeAvailable() const {
    return PassageUpgradeAvailability::IsAnyUpgradeAvailable(*this);
}

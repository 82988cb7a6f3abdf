// The guarded purchase paths of the upgrade screens.
#include "economy/PurchaseGuards.h"

#include "core/Saves.h"
#include "economy/ContinentComponent.h"
#include "economy/ContinentStore.h"
#include "economy/ContinentsController.h"
#include "economy/Purchases.h"
#include "passages/PassageComponent.h"
#include "platform/log.h"
#include "platform/object.h"

namespace PurchaseGuards {
namespace {
// Puts checks in front of upgrades, so that an outdated price, a vanished passage or a failed
// write ends in a refusal. Such a refusal returns false before the live level or the balance is
// touched. The two paid paths finish in Purchases, while the free grant raises the level itself.
constexpr const char* TAG = "PurchaseGuards";
}

bool IsPassageAlive(const PassageComponent* passage) {
    // An object whose destruction has been requested counts as gone, even while it still reports
    // itself alive.
    return passage != nullptr && passage->IsAlive() && !passage->gameObject().IsDestroyRequested();
}

bool UpgradePassageWideAtShownPrice(ContinentComponent& continent,
                                    PassageTransportUpgradesData& upgrade, double shownPrice) {
    if (!upgrade.IsAvailable()) return false;
    const double price = upgrade.Price();
    // The comparison is exact, so callers must pass the value Price() gave them, not one rounded
    // for display.
    if (price != shownPrice) {
        platform::Log::Warningf(TAG, "{}: shown price {} is stale (now {}); not charged",
                                upgrade.Settings.Id, shownPrice, price);
        return false;
    }
    return Purchases::UpgradePassageWide(continent, upgrade);
}

bool GrantFreePassageWide(platform::Ref<PassageComponent> passage, const std::string& upgradeId) {
    // Resolved at the moment of the grant, since the passage may have gone after the caller took
    // the reference.
    PassageComponent* p = passage.Get();
    if (!IsPassageAlive(p)) {
        platform::Log::Infof(TAG, "free {} dropped: its passage is gone", upgradeId);
        return false;
    }
    PassageTransportUpgradesData* data = p->GetGeneralUpgradeData(upgradeId);
    if (data == nullptr || !data->IsAvailable()) {
        platform::Log::Infof(TAG, "free {} dropped on {}: {}", upgradeId,
                             p->PassageSettings().PassageId(),
                             data == nullptr ? "no such upgrade" : "at its cap");
        return false;
    }
    data->LvlUp();
    return true;
}

bool UpgradeContinentAndSave(ContinentComponent& continent, IContinentUpgrade& upgrade) {
    // The negated >= also refuses a price that is NaN, which a plain < would let through.
    if (upgrade.Settings() == nullptr || upgrade.Level() >= upgrade.Settings()->MaxLevel() ||
        !(Modules::Saves::Saves::Doubloon().Value() >= upgrade.Price()))
        return false;
    // The record with the new level is written before the doubloons are charged, so a failed
    // write (or a kill) never leaves them spent on a level that is not saved.
    ContinentsController* controller = ContinentsController::InstanceIfAlive();
    // The new level goes into a copy, so the live record keeps its old level if the write fails.
    auto upgraded = RecordCopy::CopyContinent(continent.Record());
    IContinentUpgrade* copy = nullptr;
    // The copy has its own upgrade objects, so the matching one is found by id. A null list leaves
    // copy null and leads to the refusal below.
    if (upgraded->Ugrades)
        for (const auto& u : *upgraded->Ugrades)
            if (u && u->Id() == upgrade.Id()) copy = u.get();
    if (controller == nullptr || copy == nullptr) {
        platform::Log::Errorf(
            TAG, "{}: upgrade {} not bought: {}", continent.Record().Id, upgrade.Id(),
            controller == nullptr ? "no continents controller" : "not in the continent record");
        return false;
    }
    // With the live upgrade at level 2, the file is written with 3 while the live one stays at 2
    // until the purchase below.
    copy->SetLevel(upgrade.Level() + 1);
    if (!controller->SaveContinent(*upgraded)) {
        platform::Log::Errorf(TAG, "{}: upgrade {} not bought: its record could not be written",
                              continent.Record().Id, upgrade.Id());
        return false;
    }
    return Purchases::UpgradeContinent(upgrade);
}

} // namespace PurchaseGuards

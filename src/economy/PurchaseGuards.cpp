// The guarded purchase paths of the upgrade screens.
#include "economy/PurchaseGuards.h"

#include "economy/ContinentComponent.h"
#include "economy/ContinentsController.h"
#include "economy/Purchases.h"
#include "passages/PassageComponent.h"
#include "platform/log.h"
#include "platform/object.h"

namespace PurchaseGuards {
namespace {
// Wraps the plain purchase functions with checks on price, target lifetime and saving. The paid
// paths hand the charge to Purchases, while the free grant raises the level itself after
// IsPassageAlive has accepted the target. No state is kept between calls.
constexpr const char* TAG = "PurchaseGuards";
}

bool IsPassageAlive(const PassageComponent* passage) {
    return passage != nullptr && passage->IsAlive() && !passage->gameObject().IsDestroyRequested();
}

bool UpgradePassageWideAtShownPrice(ContinentComponent& continent,
                                    PassageTransportUpgradesData& upgrade, double shownPrice) {
    if (!upgrade.IsAvailable()) return false;
    const double price = upgrade.Price();
    // The comparison is exact, so the caller must pass the unrounded price behind the label; a
    // figure read back from formatted text could be refused as stale.
    if (price != shownPrice) {
        platform::Log::Warningf(TAG, "{}: shown price {} is stale (now {}); not charged",
                                upgrade.Settings.Id, shownPrice, price);
        return false;
    }
    return Purchases::UpgradePassageWide(continent, upgrade);
}

bool GrantFreePassageWide(platform::Ref<PassageComponent> passage, const std::string& upgradeId) {
    PassageComponent* p = passage.Get();
    // Checked before any use of the pointer, since a passage awaiting destruction can still be
    // reached through the reference.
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
    // False means nothing was charged. Once this call succeeds the result stays true even if the
    // save fails, because the doubloons are already spent and the level raised.
    if (!Purchases::UpgradeContinent(upgrade)) return false;
    ContinentsController* controller = ContinentsController::InstanceIfAlive();
    if (controller == nullptr || !controller->SaveContinent(continent.Record()))
        platform::Log::Errorf(TAG, "{}: upgrade {} bought but its record was not saved",
                              continent.Record().Id, upgrade.Id());
    return true;
}

} // namespace PurchaseGuards

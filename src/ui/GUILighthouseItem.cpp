// Lighthouse item view.
#include "ui/GUILighthouseItem.h"

#include "passages/IUpgradebleController.h"
#include "ui/GUITransportItem.h"

// Refreshes both widgets through GUITransportItem's static helpers, which skip a null label or
// icon.
void GUILighthouseItem::UpdateDataInternal() {
    GUITransportItem::WriteProfit(_profitLabel, _upgradebleController->Profit());
    GUITransportItem::SetMoneyIcon(_moneyIcon);
}

// InfobarTotalMoney behaviour.
#include "ui/InfobarTotalMoney.h"

#include "economy/ContinentComponent.h"
#include "economy/ContinentDataController.h"
#include "economy/ContinentsController.h"
#include "ui/MoneyLabel.h"

namespace Implementations::UI {

// Draws a continent's money once on enable, then redraws it from LateUpdate when the change
// handler has raised its flag. OnDisable detaches from the continent OnEnable stored, so a later
// change of the first active one does not matter.
void InfobarTotalMoney::OnEnable() {
    const auto& all = ContinentsController::ActiveContinents();
    if (all.empty() || all.front() == nullptr) return;
    _continentComponent = all.front();
    auto& data = all.front()->ContinentDataController();
    // Removing first keeps a repeated enable from registering the handler twice.
    data.OnMoneyAmountChanged.Remove(this, &InfobarTotalMoney::OnMoneyAmountChanged);
    data.OnMoneyAmountChanged.Add(this, &InfobarTotalMoney::OnMoneyAmountChanged);
    // The text is drawn just below, so an older flag would only cause a second draw.
    _moneyChanged = false;
    ShowMoney(_money, data.Money(), PRECISION);
}

void InfobarTotalMoney::OnDisable() {
    if (auto* c = _continentComponent.Get())
        c->ContinentDataController().OnMoneyAmountChanged.Remove(
            this, &InfobarTotalMoney::OnMoneyAmountChanged);
    _continentComponent.Reset();
}

void InfobarTotalMoney::OnMoneyAmountChanged(const double&) {
    _moneyChanged = true;
}

void InfobarTotalMoney::LateUpdate() {
    if (!_moneyChanged) return;
    _moneyChanged = false;
    // The continent's own value, not the event's.
    if (auto* c = _continentComponent.Get())
        ShowMoney(_money, c->ContinentDataController().Money(), PRECISION);
}

} // namespace Implementations::UI

// MoneyLabel and the shared money text helper.
#include "ui/MoneyLabel.h"

#include "core/DoubleConverter.h"
#include "economy/ContinentComponent.h"
#include "economy/ContinentDataController.h"
#include "economy/ContinentsController.h"
#include "platform/ui/text.h"

#include <array>

void ShowMoney(platform::ui::Text* label, double money, double precision) {
    if (label == nullptr) return;
    std::array<char, DoubleConverter::MAX_TEXT> buffer{};
    std::size_t n =
        DoubleConverter::FormatDoubleTo(buffer.data(), buffer.size(), money, precision, false);
    label->SetText(std::string_view(buffer.data(), n));
}

void MoneyLabel::OnEnable() {
    ContinentComponent* continent = ContinentsController::CurrentContinent();
    if (continent == nullptr) return;
    _continentComponent = continent;
    auto& data = continent->ContinentDataController();
    data.OnMoneyAmountChanged.Remove(this, &MoneyLabel::OnMoneyAmountChanged);
    data.OnMoneyAmountChanged.Add(this, &MoneyLabel::OnMoneyAmountChanged);
    ShowMoney(_moneyLabel, data.Money(), PRECISION);
}

void MoneyLabel::OnDisable() {
    if (auto* c = _continentComponent.Get())
        c->ContinentDataController().OnMoneyAmountChanged.Remove(this,
                                                                 &MoneyLabel::OnMoneyAmountChanged);
    _continentComponent.Reset();
}

void MoneyLabel::OnMoneyAmountChanged(const double& money) {
    ShowMoney(_moneyLabel, money, PRECISION);
}

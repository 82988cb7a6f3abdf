// MoneyLabel and the shared money text helper.
#include "ui/MoneyLabel.h"

#include "core/DoubleConverter.h"
#include "core/GameEvents.h"
#include "economy/ContinentComponent.h"
#include "economy/ContinentDataController.h"
#include "economy/ContinentsController.h"
#include "platform/ui/text.h"

#include <array>

// ShowMoney formats into a fixed stack buffer and passes the label just the characters written; a
// null label is skipped. MoneyLabel draws through it in Bind, when it starts to follow a
// continent, and in LateUpdate, when a change was flagged.
void ShowMoney(platform::ui::Text* label, double money, double precision) {
    if (label == nullptr) return;
    std::array<char, DoubleConverter::MAX_TEXT> buffer{};
    std::size_t n =
        DoubleConverter::FormatDoubleTo(buffer.data(), buffer.size(), money, precision, false);
    label->SetText(std::string_view(buffer.data(), n));
}

void MoneyLabel::OnEnable() {
    GameEvents::OnActiveContinentChanged.Remove(this, &MoneyLabel::OnActiveContinentChanged);
    GameEvents::OnActiveContinentChanged.Add(this, &MoneyLabel::OnActiveContinentChanged);
    // The current continent may still be null here. Bind then does nothing, and the subscription
    // made above brings the first continent in later.
    Bind(ContinentsController::CurrentContinent());
}

void MoneyLabel::OnDisable() {
    GameEvents::OnActiveContinentChanged.Remove(this, &MoneyLabel::OnActiveContinentChanged);
    Unbind();
}

void MoneyLabel::OnActiveContinentChanged(ContinentComponent* const& continent) {
    // Must come before Bind, which overwrites the only reference through which the old continent's
    // handler can be removed. With a null continent the label stays unbound and keeps its last
    // text.
    Unbind();
    Bind(continent);
}

void MoneyLabel::Bind(ContinentComponent* continent) {
    if (continent == nullptr) return;
    _continentComponent = continent;
    auto& data = continent->ContinentDataController();
    data.OnMoneyAmountChanged.Remove(this, &MoneyLabel::OnMoneyAmountChanged);
    data.OnMoneyAmountChanged.Add(this, &MoneyLabel::OnMoneyAmountChanged);
    _moneyChanged = false;
    ShowMoney(_moneyLabel, data.Money(), PRECISION);
}

void MoneyLabel::Unbind() {
    if (auto* c = _continentComponent.Get())
        c->ContinentDataController().OnMoneyAmountChanged.Remove(this,
                                                                 &MoneyLabel::OnMoneyAmountChanged);
    _continentComponent.Reset();
}

void MoneyLabel::OnMoneyAmountChanged(const double&) {
    _moneyChanged = true;
}

void MoneyLabel::LateUpdate() {
    if (!_moneyChanged) return;
    _moneyChanged = false;
    if (auto* c = _continentComponent.Get())
        ShowMoney(_moneyLabel, c->ContinentDataController().Money(), PRECISION);
}

// MoneyLabel: shows the current continent's money and follows its changes. With no current
// continent it shows nothing and listens to no continent. The HUD is enabled before the first
// continent exists, so while enabled it also follows which continent is current.
#pragma once

#include "platform/component.h"
#include "platform/handle.h"

class ContinentComponent;
namespace platform::ui {
class Text;
}

class MoneyLabel : public platform::Component {
public:
    static constexpr double PRECISION = 100.0;

    explicit MoneyLabel(platform::ui::Text* label = nullptr) : _moneyLabel(label) {}

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void OnMoneyAmountChanged(const double& money);
    void OnActiveContinentChanged(ContinentComponent* const& continent);
    void Bind(ContinentComponent* continent);
    void Unbind();

    platform::ui::Text* _moneyLabel;
    platform::Ref<ContinentComponent> _continentComponent;
    // Payments land many times a frame; the text catches up once, in LateUpdate.
    bool _moneyChanged = false;
};

// Writes `money` in the game's money format into `label` without allocating.
void ShowMoney(platform::ui::Text* label, double money, double precision);

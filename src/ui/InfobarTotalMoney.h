// InfobarTotalMoney: the info bar's money, taken from the first active continent and re-read
// from it at the end of a frame in which it changed.
#pragma once

#include "platform/component.h"
#include "platform/handle.h"

class ContinentComponent;
namespace platform::ui {
class Text;
}

namespace Implementations::UI {

class InfobarTotalMoney : public platform::Component {
public:
    static constexpr double PRECISION = 100.0;

    explicit InfobarTotalMoney(platform::ui::Text* money = nullptr) : _money(money) {}

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void OnMoneyAmountChanged(const double& money);

    platform::ui::Text* _money;
    platform::Ref<ContinentComponent> _continentComponent;
    // Payments land many times a frame; the text catches up once, in LateUpdate.
    bool _moneyChanged = false;
};

} // namespace Implementations::UI

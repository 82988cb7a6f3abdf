// Collect booster: pays forward minutes of income as money and experience, through the collect
// panel when one can be shown, at once otherwise (headless), and retires within its start.
#include "boosters/BoosterCollect.h"

#include "boosters/BoosterSettings.h"
#include "economy/ContinentComponent.h"
#include "platform/log.h"

void BoosterCollect::Initialize(ContinentComponent& continent, const BoosterSettings& settings) {
    BoosterBase::Initialize(continent, settings);
    const auto& collect = static_cast<const BoosterCollectSettings&>(settings);
    const double income = continent.CalculateIncomePerSecond() *
                          static_cast<double>(collect._forwardTimeMinutes) * 60.0;
    ContinentDataController& data = continent.ContinentDataController();
    auto credit = [&data, income] {
        data.SetMoney(data.Money() + income);
        data.AddExp(income);
        platform::Log::Infof("Boosters", "collect paid {}", income);
    };
    if (OpenTimePanel == nullptr || !OpenTimePanel(income, credit)) credit();
    Activate();
    Diactivate();
}

bool BoosterCollect::Fits(const BoosterSettings& settings) const {
    return dynamic_cast<const BoosterCollectSettings*>(&settings) != nullptr;
}

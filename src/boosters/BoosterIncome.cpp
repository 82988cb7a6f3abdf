// Income booster: runs down on game time and ends itself when the time is up.
#include "boosters/BoosterIncome.h"

#include "boosters/BoosterSettings.h"
#include "boosters/TimedBoosterRestore.h"

// Counts RemainTime down by frame time and supplies the income multiplier from the settings.
// Create loads the full duration for a new booster, whereas a restored one keeps its saved time,
// checked by PrepareRestore. Initialize sets the settings pointer again because a restored booster
// never passed through Create.
void BoosterIncome::Create(const BoosterSettings& settings) {
    BoosterBase::Create(settings);
    _boosterIncomeSettings = dynamic_cast<const BoosterIncomeSettings*>(&settings);
    if (_boosterIncomeSettings) RemainTime = _boosterIncomeSettings->_activeTimeDurationSec;
}

void BoosterIncome::Initialize(ContinentComponent& continent, const BoosterSettings& settings) {
    BoosterBase::Initialize(continent, settings);
    _boosterIncomeSettings = dynamic_cast<const BoosterIncomeSettings*>(&settings);
    Activate();
}

void BoosterIncome::Update(float deltaTime) {
    if (!_isRunning) return;
    RemainTime -= deltaTime;
    // Raised before the end check, so the last report can carry zero or a negative time.
    OnRemainActiveTimeChanged.Raise(BaseTime(), RemainTime);
    if (RemainTime <= 0.0f) {
        Diactivate();
        OnTimerComplete.Raise();
    }
}

bool BoosterIncome::Fits(const BoosterSettings& settings) const {
    return dynamic_cast<const BoosterIncomeSettings*>(&settings) != nullptr;
}

bool BoosterIncome::PrepareRestore(const BoosterSettings& settings) {
    return TimedBoosterRestore::Accept(RemainTime, settings.Duration());
}

// Falls back to 1.0, which leaves income unchanged, while no settings are set. It does not test
// whether the booster still runs.
double BoosterIncome::IncomeMultiplier() const {
    return _boosterIncomeSettings ? _boosterIncomeSettings->_incomeCoeff : 1.0;
}

float BoosterIncome::BaseTime() const {
    return _boosterIncomeSettings ? _boosterIncomeSettings->_activeTimeDurationSec : 0.0f;
}

// Autotap booster: one tap each time its delay runs out (the delay restarts rather than
// carrying the overshoot, so a long frame still taps once), and its own end.
#include "boosters/BoosterAutotap.h"

#include "boosters/BoosterSettings.h"
#include "boosters/TimedBoosterRestore.h"

// Counts two timers down in Update: the saved RemainTime, which ends the booster, and the tap
// delay, which raises OnAutoTap. Create fills RemainTime from the settings for a new booster; a
// restored one skips Create and keeps its saved time, checked by PrepareRestore. Initialize must
// follow in both cases, since Update does nothing until it has run.
void BoosterAutotap::Create(const BoosterSettings& settings) {
    BoosterBase::Create(settings);
    _boosterAutoTapSettings = dynamic_cast<const BoosterAutoTapSettings*>(&settings);
    if (_boosterAutoTapSettings) RemainTime = _boosterAutoTapSettings->_activeTimeDurationSeconds;
}

void BoosterAutotap::Initialize(ContinentComponent& continent, const BoosterSettings& settings) {
    BoosterBase::Initialize(continent, settings);
    _boosterAutoTapSettings = dynamic_cast<const BoosterAutoTapSettings*>(&settings);
    // The cast above must succeed, so callers check Fits first. Four taps per second give a delay
    // of 0.25 s.
    _autotapDelay = 1.0 / static_cast<double>(_boosterAutoTapSettings->_tapCountsInSecond);
    Activate();
}

void BoosterAutotap::Update(float deltaTime) {
    if (!_isRunning) return;
    RemainTime -= deltaTime;
    _autotapDelay -= static_cast<double>(deltaTime);
    if (_autotapDelay <= 0.0) {
        _autotapDelay = 1.0 / static_cast<double>(_boosterAutoTapSettings->_tapCountsInSecond);
        OnAutoTap.Raise();
    }
    OnRemainActiveTimeChanged.Raise(BaseTime(), RemainTime);
    if (RemainTime <= 0.0f) {
        // Stops before completion is raised, so listeners to OnTimerComplete find IsRunning false.
        Diactivate();
        OnTimerComplete.Raise();
    }
}

bool BoosterAutotap::Fits(const BoosterSettings& settings) const {
    return dynamic_cast<const BoosterAutoTapSettings*>(&settings) != nullptr;
}

bool BoosterAutotap::PrepareRestore(const BoosterSettings& settings) {
    return TimedBoosterRestore::Accept(RemainTime, settings.Duration());
}

float BoosterAutotap::BaseTime() const {
    return _boosterAutoTapSettings ? _boosterAutoTapSettings->_activeTimeDurationSeconds : 0.0f;
}

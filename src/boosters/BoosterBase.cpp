// Shared booster steps: kind from the settings, start and end announcements.
#include "boosters/BoosterBase.h"

#include "boosters/BoosterSettings.h"

// Holds the running flag that brackets a booster's life: Initialize sets it, Diactivate clears it
// and announces the end once. Activate only announces, so subclasses call it after Initialize has
// stored the continent and settings.
void BoosterBase::Create(const BoosterSettings& settings) {
    BoosterType = settings.Type();
}

void BoosterBase::Initialize(ContinentComponent& continent, const BoosterSettings& settings) {
    _continentComponent = &continent;
    _boosterSettings = &settings;
    _isRunning = true;
}

void BoosterBase::Activate() {
    OnBoosterActivated.Raise(this);
}

void BoosterBase::Diactivate() {
    if (!_isRunning) return;
    _isRunning = false;
    OnBoosterDiactivated.Raise(this);
}

// Booster bookkeeping of a continent.
#include "boosters/ContinentBoostersController.h"

#include "economy/ContinentComponent.h"

void ContinentBoostersController::Initialize(ContinentComponent& continent) {
    _continentComponent = &continent;
}

void ContinentBoostersController::Deinitialize() {}

void ContinentBoostersController::Reset() {
    Deinitialize();
    if (_continentComponent) Initialize(*_continentComponent);
}

void ContinentBoostersController::DeactivateAll() {}

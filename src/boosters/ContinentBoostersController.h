// The boosters of one continent: restores them from the continent record, ticks them on scaled
// game time whether the continent is shown or not, starts new ones and retires finished ones,
// forwarding their start and end to the rest of the game.
#pragma once

#include "platform/component.h"
#include "platform/event.h"

class ContinentComponent;
class IBooster;

class ContinentBoostersController : public platform::Component {
public:
    void Initialize(ContinentComponent& continent);
    void Deinitialize();
    void Reset();
    // Ends every running booster with its deactivation announced (the reset drops them).
    void DeactivateAll();

    platform::Event<IBooster*> OnBoosterActivated;
    platform::Event<IBooster*> OnBoosterDiactivated;

private:
    ContinentComponent* _continentComponent = nullptr;
};

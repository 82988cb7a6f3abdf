// The game scene's root component. In the first frame of the game scene it sets the frame rate
// to 60 and starts advertising; at the end of that frame, once every component of the scene has
// been created, enabled and has added its listeners, it runs the start-up (StartGame).
#pragma once

#include "core/SceneSingleton.h"

class GlobalSettings;

class GameManager : public SceneSingleton<GameManager> {
public:
    void Start() override;

    // The start-up body; runs once per launch.
    void StartGame();

    const ::GlobalSettings* GetGlobalSettings() const { return _globalSettings; }

    // Stand-in seam until the advertising module exists.
    static inline void (*AdvertisingInitialize)() = nullptr;

    const ::GlobalSettings* _globalSettings = nullptr;

private:
    platform::Routine StartRoutineBody();
    bool _started = false;
};

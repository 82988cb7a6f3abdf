// The game's static event hubs: subsystems announce what happened here instead of holding
// references to each other. Events are process-wide, survive scene loads and are never cleared;
// a listener's owner removes its own listeners when it is disabled or destroyed.
#pragma once

#include "platform/event.h"

#include <functional>
#include <string>

class ContinentComponent;
class ActivePassageComponent;
class GameEvent;

class GameEvents {
public:
    static inline platform::Event<> OnGameStarted;
    static inline platform::Event<> OnGamePaused;
    static inline platform::Event<> OnGameResumed;
    static inline platform::Event<> OnApplicationUpdated;
    static inline platform::Event<> OnContinentsInitialized;
    static inline platform::Event<> OnBeforeCreateContinentMap;
    static inline platform::Event<std::string> OnSelectedContinentChanged;
    // Null on the world map, where no continent is active.
    static inline platform::Event<ContinentComponent*> OnActiveContinentChanged;
    static inline platform::Event<std::string> OnContinentBought;
    static inline platform::Event<std::string, int> OnContinentLevelUp;
    static inline platform::Event<double> OnOfflineReward;
    static inline platform::Event<std::string, double> OnPassageMoneyRecieved;
    static inline platform::Event<ActivePassageComponent*> OnActivePassageCreated;
    static inline platform::Event<> OnMoveNextPassage;
    static inline platform::Event<> OnMovePreviousPassage;
    static inline platform::Event<std::string> OnMoveToPassage;
    static inline platform::Event<std::string, std::function<void()>> OnMoveToPassageWithAction;
    static inline platform::Event<std::string> OnSetCameraToPassagePosition;
    static inline platform::Event<GameEvent*> OnGameEventStarted;
    static inline platform::Event<GameEvent*> OnGameEventEnded;
    static inline platform::Event<> OnLevelUpPopupClosed;
};

class GlobalInfo {
public:
    static inline platform::Event<double> OnWorldMoneyChanged;
};

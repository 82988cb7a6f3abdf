// Owns the game's subscription to the remote-configuration SDK: re-raises its update for the
// game's readers, answers their reads, and starts analytics and remote configuration together
// (the advertising manager asks, after it has begun listening).
#pragma once

#include "core/SceneSingleton.h"
#include "platform/event.h"

#include <string>

namespace Quavelo {

class GameAnalyticsRemotesController : public SceneSingleton<GameAnalyticsRemotesController> {
public:
    // Initialises the analytics SDK with the application version, then remote configuration;
    // once per run (later calls do nothing).
    static void InitializeServices();

    bool IsReady() const;
    std::string Value(const std::string& key, const std::string& defaultValue) const;

    platform::Event<> OnRemoteConfigUpdated;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool _subscribed = false;
};

} // namespace Quavelo

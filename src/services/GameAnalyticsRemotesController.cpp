// Remote-configuration subscription and the services' start.
#include "services/GameAnalyticsRemotesController.h"

#include "platform/analytics.h"
#include "platform/app.h"
#include "platform/remote_config.h"

namespace Quavelo {

// Links the game to the remote-configuration SDK. InitializeServices starts both SDKs, Awake
// forwards the SDK's update event to the game's listeners, and Update drives the SDK every frame.
// IsReady and Value keep no copy and ask the SDK on each call.
void GameAnalyticsRemotesController::InitializeServices() {
    platform::AnalyticsSdk& analytics = platform::GetAnalyticsSdk();
    // The analytics flag guards both SDKs, so they must be started together here.
    if (analytics.IsInitialized()) return;
    analytics.Initialize(platform::Application::version());
    platform::GetRemoteConfigSdk().Initialize();
}

void GameAnalyticsRemotesController::Awake() {
    if (_subscribed) return;
    _subscribed = true;
    platform::GetRemoteConfigSdk().OnUpdated.Add(this, "remotes",
                                                 [this] { OnRemoteConfigUpdated.Raise(); });
}

void GameAnalyticsRemotesController::OnDestroy() {
    // The listener captures this, so it has to be removed before the object goes away.
    if (_subscribed) platform::GetRemoteConfigSdk().OnUpdated.Remove(this, "remotes");
    _subscribed = false;
}

void GameAnalyticsRemotesController::Update() {
    platform::GetRemoteConfigSdk().Update();
}

bool GameAnalyticsRemotesController::IsReady() const {
    return platform::GetRemoteConfigSdk().IsReady();
}

std::string GameAnalyticsRemotesController::Value(const std::string& key,
                                                  const std::string& defaultValue) const {
    return platform::GetRemoteConfigSdk().Value(key, defaultValue);
}

} // namespace Quavelo

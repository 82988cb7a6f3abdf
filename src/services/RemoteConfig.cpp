// The "UpgrAdsBtn" reader.
#include "services/RemoteConfig.h"

#include "core/Saves.h"
#include "platform/log.h"
#include "services/GameAnalyticsRemotesController.h"
#include "services/RemoteInt.h"

#include <string>

namespace Quavelo {
using Modules::Saves::Saves;

// Copies the remote upgrade-button count into the saves. Start subscribes to the controller's
// update event, each update parses the text and stores a valid number, and OnDestroy unsubscribes
// if the controller still lives.
void RemoteConfig::Start() {
    GameAnalyticsRemotesController::Instance()->OnRemoteConfigUpdated.Add(
        this, &RemoteConfig::OnRemoteConfigUpdated);
}

void RemoteConfig::OnDestroy() {
    if (auto* remotes = GameAnalyticsRemotesController::InstanceIfAlive())
        remotes->OnRemoteConfigUpdated.RemoveAll(this);
}

void RemoteConfig::OnRemoteConfigUpdated() {
    auto* remotes = GameAnalyticsRemotesController::InstanceIfAlive();
    if (remotes == nullptr) return;
    // The saved count serves as the default, so falling back to it changes nothing: a saved 3
    // becomes "3" and is parsed back to 3.
    const std::string current = std::to_string(Saves::UpgradeAdsButtonsCount().Value());
    const std::string text = remotes->Value(KEY, current);
    if (std::optional<int> value = ParseRemoteInt(text)) {
        Saves::UpgradeAdsButtonsCount().SetValue(*value);
    } else {
        platform::Log::Warningf("RemoteConfig",
                                "remote \"{}\" = \"{}\" is not a whole number; {} kept", KEY, text,
                                current);
    }
}

} // namespace Quavelo

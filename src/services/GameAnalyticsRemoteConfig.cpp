// Remote values with optional A/B stickiness.
#include "services/GameAnalyticsRemoteConfig.h"

#include "core/PrefsString.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "services/GameAnalyticsRemotesController.h"

namespace QuaveloAnalytics {
using Quavelo::GameAnalyticsRemotesController;

// Settles one remote value from three sources. Enable starts from the default, prefers a stored
// A/B text, and otherwise asks the remotes controller or listens for its update. Apply copies the
// remote text and stores it for A/B values; Disable ends the listening.
void ReadContent(const platform::ContentReader& r, GameAnalyticsRemoteConfig& out) {
    r.Field("key", out._key);
    r.Field("defaultValue", out._defaultValue);
    r.Optional("isAB", out._isAB);
    r.Done();
}

void GameAnalyticsRemoteConfig::Enable() {
    _value = _defaultValue;
    // A stored A/B text wins over the remote one, so the device stays in its test group.
    if (_isAB && platform::PrefsStore::Instance().HasKey(_key)) {
        _value = Modules::Saves::PrefsString(_key).Value();
        _isReady = true;
        return;
    }
    GameAnalyticsRemotesController* remotes = GameAnalyticsRemotesController::Instance();
    _isReady = remotes->IsReady();
    if (_isReady) {
        Apply();
        return;
    }
    // Repeated Enable calls while waiting must not add a second listener.
    if (!_listening) {
        _listening = true;
        remotes->OnRemoteConfigUpdated.Add(this, "remote", [this] {
            _isReady = true;
            Apply();
        });
    }
}

void GameAnalyticsRemoteConfig::Disable() {
    if (!_listening) return;
    _listening = false;
    // The destructor also comes through here, possibly after the controller is gone, hence
    // InstanceIfAlive.
    if (auto* remotes = GameAnalyticsRemotesController::InstanceIfAlive())
        remotes->OnRemoteConfigUpdated.Remove(this, "remote");
}

void GameAnalyticsRemoteConfig::Apply() {
    if (auto* remotes = GameAnalyticsRemotesController::InstanceIfAlive())
        _value = remotes->Value(_key, _defaultValue);
    if (_isAB) Modules::Saves::PrefsString(_key).SetValue(_value);
}

const std::string& GameAnalyticsRemoteConfig::Value() const {
    platform::Log::Infof("remote", ">>>>>>>>>>>>>>>>>> {} {}", _key, _value);
    return _value;
}

} // namespace QuaveloAnalytics

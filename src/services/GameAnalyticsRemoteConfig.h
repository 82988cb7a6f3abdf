// One remote value with its default: not ready until the remote configuration arrives; an A/B
// value, once received, is stored on this device and is ready from the first frame of every
// later start.
#pragma once

#include "platform/content_json.h"

#include <string>

namespace QuaveloAnalytics {

class GameAnalyticsRemoteConfig {
public:
    std::string _key;
    std::string _defaultValue;
    bool _isAB = false;

    // The asset's enable and disable: take the stored or remote value, or wait for it.
    void Enable();
    void Disable();
    ~GameAnalyticsRemoteConfig() { Disable(); }

    // Logged on every read, as the dashboards' debug output expects.
    const std::string& Value() const;
    bool IsReady() const { return _isReady; }

private:
    void Apply();
    bool _isReady = false;
    bool _listening = false;
    std::string _value;
};

void ReadContent(const platform::ContentReader& r, GameAnalyticsRemoteConfig& out);

} // namespace QuaveloAnalytics

// A debug label that shows one remote value and whether it is final ("{0}" value, "{1}" ready).
#pragma once

#include "platform/component.h"
#include "services/GameAnalyticsRemoteConfig.h"

#include <string>

namespace platform::ui {
class Text;
}

namespace QuaveloAnalytics {

class DebugRemoteValue : public platform::Component {
public:
    DebugRemoteValue(GameAnalyticsRemoteConfig settings, platform::ui::Text* label,
                     std::string format)
        : _settings(std::move(settings)), _label(label), _stringFormat(std::move(format)) {}

    void OnEnable() override;
    void OnDisable() override;

private:
    GameAnalyticsRemoteConfig _settings;
    platform::ui::Text* _label = nullptr;
    std::string _stringFormat;
};

} // namespace QuaveloAnalytics

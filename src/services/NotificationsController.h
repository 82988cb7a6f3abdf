// Schedules the local reminder series on every start: cancels the old series, registers the
// channel, then one reminder a day at 18:50 local time for `_repeatListTimes` passes over the
// texts, each pass in a fresh order. Lives in the game scene, so nothing is scheduled before
// consent.
#pragma once

#include "platform/clock.h"
#include "platform/component.h"
#include "platform/content_json.h"
#include "platform/math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace DefaultTemplate {

struct NotificationItem {
    std::string _title;
    std::string _text;
    const std::string& Title() const { return _title; }
    const std::string& Text() const { return _text; }
};

struct NotificationsSettings {
    std::vector<NotificationItem> _notifications;
    int _repeatListTimes = 0;
    platform::Color _androidColor{1.0f, 1.0f, 1.0f, 1.0f};
};

void ReadContent(const platform::ContentReader& r, NotificationsSettings& out);

class NotificationsController : public platform::Component {
public:
    static constexpr const char* SETTINGS_ASSET = "Services/Notifications";
    static constexpr const char* CHANNEL_ID = "quavelo_channel";
    static constexpr const char* SMALL_ICON = "notification_small_icon";
    static constexpr int FIRE_HOUR = 18;
    static constexpr int FIRE_MINUTE = 50;

    void Configure(NotificationsSettings settings, std::uint64_t seed);
    // The whole algorithm, for `nowUtc`; Start runs it with the wall clock.
    void Schedule(platform::DateTime nowUtc);
    void InitializeIos() {}

    void Start() override;

private:
    NotificationsSettings _settings;
    std::uint64_t _seed = 1;
};

} // namespace DefaultTemplate

// The notification seam and its logging stand-in.
#include "platform/notifications.h"

#include "platform/log.h"

namespace platform {
namespace {
constexpr const char* TAG = "notifications";
NotificationsSdk* gSdk = nullptr;

// "2024-05-01T18:50:00Z": whole seconds are all a reminder needs.
std::string UtcText(DateTime utc) {
    const DateTime::Civil c = utc.ToCivil();
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", c.year, c.month, c.day, c.hour,
                       c.minute, c.second);
}
} // namespace

void SetNotificationsSdk(NotificationsSdk* sdk) {
    gSdk = sdk;
}

NotificationsSdk& GetNotificationsSdk() {
    return gSdk != nullptr ? *gSdk : NotificationsStandIn::Instance();
}

NotificationsStandIn& NotificationsStandIn::Instance() {
    static NotificationsStandIn standIn;
    return standIn;
}

// Unlike CancelAll, this also zeroes the call counts and logs nothing.
void NotificationsStandIn::Reset() {
    _scheduled.clear();
    _cancels = 0;
    _channels = 0;
    _counter = 0;
}

void NotificationsStandIn::CancelAll() {
    ++_cancels;
    _scheduled.clear();
    // Numbering restarts, so the next scheduled entry is logged as #1.
    _counter = 0;
    Log::Info(TAG, "cancel all");
}

void NotificationsStandIn::RegisterChannel(const std::string& id, const std::string& name,
                                           const std::string& description, int importance) {
    ++_channels;
    Log::Infof(TAG, "channel {} \"{}\" \"{}\" importance {}", id, name, description, importance);
}

void NotificationsStandIn::Schedule(const ScheduledNotification& notification) {
    _scheduled.push_back(notification);
    ++_counter;
    // The ticks are relabelled as UTC whatever kind the caller set, so the local conversion below
    // starts from UTC.
    const DateTime utc = DateTime::FromTicks(notification.fireUtc.Ticks(), DateTimeKind::Utc);
    Log::Infof(TAG, "schedule #{} \"{}\" at {} ({})", _counter, notification.title,
               utc.ToLocalTime().ToRoundTripString(), UtcText(utc));
}

} // namespace platform

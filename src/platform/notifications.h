// The local-notification service seam: cancel everything scheduled, register a channel, and
// schedule one notification at a UTC instant. The stand-in logs and records each call.
#pragma once

#include "platform/clock.h"
#include "platform/math.h"

#include <string>
#include <vector>

namespace platform {

struct ScheduledNotification {
    std::string title;
    std::string text;
    std::string smallIcon;
    Color color;
    DateTime fireUtc;
};

class NotificationsSdk {
public:
    virtual ~NotificationsSdk() = default;
    virtual void CancelAll() = 0;
    virtual void RegisterChannel(const std::string& id, const std::string& name,
                                 const std::string& description, int importance) = 0;
    virtual void Schedule(const ScheduledNotification& notification) = 0;
};

void SetNotificationsSdk(NotificationsSdk* sdk);
NotificationsSdk& GetNotificationsSdk();

class NotificationsStandIn : public NotificationsSdk {
public:
    static NotificationsStandIn& Instance();

    void Reset();
    // A live reference: later Schedule, CancelAll and Reset calls change what it shows.
    const std::vector<ScheduledNotification>& Scheduled() const { return _scheduled; }
    int CancelCount() const { return _cancels; }
    int ChannelCount() const { return _channels; }

    void CancelAll() override;
    void RegisterChannel(const std::string& id, const std::string& name,
                         const std::string& description, int importance) override;
    void Schedule(const ScheduledNotification& notification) override;

private:
    std::vector<ScheduledNotification> _scheduled;
    int _cancels = 0;
    int _channels = 0;
    // Number of the latest entry in the log, restarted by CancelAll and Reset.
    int _counter = 0;
};

} // namespace platform

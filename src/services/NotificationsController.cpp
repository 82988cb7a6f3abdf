// The reminder series. Fire instants are 18:50 on each local calendar day, converted to UTC for
// that day, so a daylight-saving change never moves a reminder to 17:50 or 19:50.
#include "services/NotificationsController.h"

#include "platform/log.h"
#include "platform/notifications.h"
#include "platform/palette.h"
#include "platform/random.h"

#include <algorithm>
#include <numeric>

namespace DefaultTemplate {
namespace {
// Reads the reminder texts and turns them into a dated series. ReadContent fills the settings,
// Configure stores them with the shuffle seed, and Start passes the current time to Schedule.
// Configure must therefore run before Start, or the series is empty. Schedule replaces the whole
// series on each call instead of adding to it.
constexpr const char* TAG = "notifications";

void ReadItem(const platform::ContentReader& r, NotificationItem& out) {
    r.Field("title", out._title);
    r.Field("text", out._text);
    r.Done();
}
} // namespace

void ReadContent(const platform::ContentReader& r, NotificationsSettings& out) {
    const platform::ContentReader items = r.Child("notifications");
    r.Consume("notifications");
    items.ExpectArray();
    for (std::size_t i = 0; i < items.Size(); ++i) {
        NotificationItem item;
        ReadItem(items.Element(i), item);
        out._notifications.push_back(std::move(item));
    }
    r.Field("repeatListTimes", out._repeatListTimes);
    std::string color;
    r.Optional("androidColor", color);
    if (!color.empty()) {
        // A text starting with '#' skips the palette-name check; front() is valid because the text
        // is not empty here.
        if (!platform::Palette::Has(color) && color.front() != '#')
            r.Child("androidColor").Fail("expected a palette name or \"#RRGGBB\"");
        out._androidColor = platform::Palette::Get(color);
    }
    r.Done();
}

void NotificationsController::Configure(NotificationsSettings settings, std::uint64_t seed) {
    _settings = std::move(settings);
    _seed = seed;
}

void NotificationsController::Start() {
    Schedule(platform::DateTime::UtcNow());
}

void NotificationsController::Schedule(platform::DateTime nowUtc) {
    platform::NotificationsSdk& sdk = platform::GetNotificationsSdk();
    // Cancelling comes before the early return below, so an empty list or a repeat count of zero
    // still removes the old series.
    sdk.CancelAll();
    sdk.RegisterChannel(CHANNEL_ID, "QUAVELO", "Game notifications", 3);
    const std::size_t count = _settings._notifications.size();
    if (count == 0 || _settings._repeatListTimes <= 0) return;

    // Today's local calendar date.
    const platform::DateTime nowUtcKind =
        platform::DateTime::FromTicks(nowUtc.Ticks(), platform::DateTimeKind::Utc);
    const platform::DateTime::Civil today = nowUtcKind.ToLocalTime().ToCivil();
    const auto midnight = platform::DateTime::FromCivil(
        {today.year, today.month, today.day, 0, 0, 0, 0}, platform::DateTimeKind::Local);
    if (!midnight) {
        platform::Log::Error(TAG, "today's date is out of range; nothing scheduled");
        return;
    }

    // Seeded anew on every call, so the same seed and list size give the same orders each time.
    platform::Pcg32 random(_seed, 0x5eed);
    int day = 0;
    std::vector<std::uint32_t> keys(count);
    std::vector<std::size_t> order(count);
    for (int pass = 0; pass < _settings._repeatListTimes; ++pass) {
        for (std::uint32_t& k : keys) k = random.NextUInt() & 0x7FFF'FFFFu;
        // Resetting to 0, 1, 2 makes each pass independent of the previous order. Sorting by
        // random key then shuffles: keys 50, 10, 30 give the order 1, 2, 0. Equal keys keep list
        // order.
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::stable_sort(order.begin(), order.end(),
                         [&keys](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
        for (std::size_t index : order) {
            // Only the calendar date is taken from this sum; adding days as ticks carries over
            // month and year ends without special cases.
            const platform::DateTime::Civil date =
                midnight->Add(platform::TimeSpan{platform::TimeSpan::TICKS_PER_DAY * day})
                    .ToCivil();
            // The day advances before the skips below, so a skipped day uses up its text. With
            // three texts and two passes the days are 0 to 5; a start at 19:00 drops day 0 and
            // schedules five reminders.
            ++day;
            const auto local = platform::DateTime::FromCivil(
                {date.year, date.month, date.day, FIRE_HOUR, FIRE_MINUTE, 0, 0},
                platform::DateTimeKind::Local);
            if (!local) continue;
            // When clocks go back, a local time can occur twice; the earlier instant is taken so
            // the day gets one reminder.
            const platform::DateTime fire = platform::LocalToUtc(*local).earliest;
            // An instant equal to now is still scheduled; only earlier ones are dropped.
            if (fire < nowUtcKind) continue;
            const NotificationItem& item = _settings._notifications[index];
            sdk.Schedule(
                {item._title, item._text, SMALL_ICON, _settings._androidColor,
                 platform::DateTime::FromTicks(fire.Ticks(), platform::DateTimeKind::Utc)});
        }
    }
}

} // namespace DefaultTemplate

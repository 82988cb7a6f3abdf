// The reminder series: 18:50 on each local day across daylight-saving changes, skipped past
// slots, and two passes in two orders.
#include "platform/notifications.h"
#include "platform/object.h"
#include "services/NotificationsController.h"
#include "services/ServicesFixture.h"

#include <set>
#include <vector>

using DefaultTemplate::NotificationsController;
using DefaultTemplate::NotificationsSettings;
using platform::DateTime;
using platform::TimeSpan;

namespace {
// The parse result is dereferenced without a check, so pass only well-formed ISO 8601 literals.
DateTime Utc(const char* text) {
    return *DateTime::ParseIso8601(text);
}

// Central European rule for 2024: +2 h from 31 March 01:00Z to 27 October 01:00Z, else +1 h.
TimeSpan BerlinLike(DateTime utc) {
    // The summer interval is half-open: exactly 01:00Z on 31 March already reads +2 h, and exactly
    // 01:00Z on 27 October already reads +1 h.
    const bool summer = utc >= Utc("2024-03-31T01:00:00Z") && utc < Utc("2024-10-27T01:00:00Z");
    return TimeSpan{(summer ? 2 : 1) * TimeSpan::TICKS_PER_HOUR};
}
// A zone that jumps from +2 h to +3 h at 18:30 local on 1 May: 18:50 does not exist that day.
TimeSpan GapOverEvening(DateTime utc) {
    // 16:30Z is 18:30 at +2 h, and from that instant the clock reads 19:30, so local times from
    // 18:30 up to 19:30 are missing.
    return TimeSpan{(utc >= Utc("2024-05-01T16:30:00Z") ? 3 : 2) * TimeSpan::TICKS_PER_HOUR};
}

struct NotificationsControllerTest : servicestest::ServicesFixture {
    // Titles are numbered so that a test can tell the items apart by title alone.
    NotificationsSettings Items(int count, int repeat) const {
        NotificationsSettings s;
        for (int i = 0; i < count; ++i)
            s._notifications.push_back({"title " + std::to_string(i), "text"});
        s._repeatListTimes = repeat;
        return s;
    }
    // Every call makes a new controller but reads the one shared NotificationsStandIn, so a second
    // call in the same test returns only its own series because Schedule cancels the earlier one.
    std::vector<std::string> Fires(NotificationsSettings settings, DateTime now) {
        auto* c = platform::GameObject::Create("N")->AddComponent<NotificationsController>();
        c->Configure(std::move(settings), 1);
        c->Schedule(now);
        std::vector<std::string> out;
        // The first 16 characters run from the year to the minute, so seconds and the zone suffix
        // play no part in the comparisons.
        for (const auto& n : platform::NotificationsStandIn::Instance().Scheduled())
            out.push_back(n.fireUtc.ToRoundTripString().substr(0, 16));
        return out;
    }
};
} // namespace

TEST_F(NotificationsControllerTest, EighteenFiftyLocalAcrossDaylightSaving) {
    // The rule is global to the clock and stays set for the whole test; the base fixture's
    // TearDown removes it.
    platform::ManualClock::SetZoneRule(&BerlinLike);
    // 10:00 local on 30 March is 09:00Z.
    auto spring = Fires(Items(3, 1), Utc("2024-03-30T09:00:00Z"));
    // 18:50 local is 17:50Z at +1 h on 30 March, then 16:50Z at +2 h, so the first gap is 23 hours
    // rather than 24.
    EXPECT_EQ(spring, (std::vector<std::string>{"2024-03-30T17:50", "2024-03-31T16:50",
                                                "2024-04-01T16:50"}));
    auto autumn = Fires(Items(3, 1), Utc("2024-10-26T08:00:00Z"));
    // The reverse change: 16:50Z at +2 h on 26 October, then 17:50Z at +1 h, a gap of 25 hours.
    EXPECT_EQ(autumn, (std::vector<std::string>{"2024-10-26T16:50", "2024-10-27T17:50",
                                                "2024-10-28T17:50"}));
}

TEST_F(NotificationsControllerTest, AFireTimeInsideAGapMovesPastIt) {
    platform::ManualClock::SetZoneRule(&GapOverEvening);
    auto fires = Fires(Items(1, 1), Utc("2024-05-01T08:00:00Z"));
    // The offset before the jump: 18:50 − 2 h, which reads 19:50 after the jump.
    EXPECT_EQ(fires, (std::vector<std::string>{"2024-05-01T16:50"}));
}

TEST_F(NotificationsControllerTest, StartAtOrAfterEighteenFifty) {
    // With no zone rule, local time is UTC, so now equals the slot exactly. That slot still
    // counts, and 3 titles in 2 passes give 6.
    EXPECT_EQ(Fires(Items(3, 2), Utc("2024-05-01T18:50:00Z")).size(), 6u) << "today included";
    auto late = Fires(Items(3, 2), Utc("2024-05-01T19:30:00Z"));
    // At 19:30 the first of the six slots has passed, which leaves five, starting the next day.
    ASSERT_EQ(late.size(), 5u) << "today's slot is dropped, not moved";
    EXPECT_EQ(late.front(), "2024-05-02T18:50");
    // One cancel comes from each of the two Fires calls above.
    EXPECT_EQ(platform::NotificationsStandIn::Instance().CancelCount(), 2)
        << "every start cancels the old series first";
}

TEST_F(NotificationsControllerTest, EachPassHoldsEveryTitleOnceInItsOwnOrder) {
    auto* c = platform::GameObject::Create("N")->AddComponent<NotificationsController>();
    c->Configure(Items(7, 2), 1);
    c->Schedule(Utc("2024-05-01T10:00:00Z"));
    const auto& all = platform::NotificationsStandIn::Instance().Scheduled();
    ASSERT_EQ(all.size(), 14u);
    std::vector<std::string> first, second;
    // The passes lie back to back: indexes 0 to 6 are the first, 7 to 13 the second.
    for (std::size_t i = 0; i < 7; ++i) first.push_back(all[i].title);
    for (std::size_t i = 7; i < 14; ++i) second.push_back(all[i].title);
    // A set drops duplicates, so seven entries from seven titles mean that none was repeated or
    // left out.
    EXPECT_EQ(std::set<std::string>(first.begin(), first.end()).size(), 7u);
    EXPECT_EQ(std::set<std::string>(second.begin(), second.end()).size(), 7u);
    // Both passes hold the same seven titles, so a difference here can only be one of order.
    EXPECT_NE(first, second);
    EXPECT_EQ(all[0].smallIcon, "notification_small_icon");
}

TEST_F(NotificationsControllerTest, NothingToScheduleStillCancelsAndRegisters) {
    // No items with two passes, and three items with no pass, both come to zero slots.
    EXPECT_TRUE(Fires(Items(0, 2), Utc("2024-05-01T10:00:00Z")).empty());
    EXPECT_TRUE(Fires(Items(3, 0), Utc("2024-05-01T10:00:00Z")).empty());
    // Each of the two calls registers a channel although neither schedules anything.
    EXPECT_EQ(platform::NotificationsStandIn::Instance().ChannelCount(), 2);
}

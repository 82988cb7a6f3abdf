// Offline time as the player's clock moves: absences counted once, the minimum and the cap,
// clock anomalies, time the game ran unfocused, and the offer's rounding. Fixture: minimum 10
// min, cap 4 h, income 2/s, coefficient 0.5, balance 1, so the offer equals the span in seconds.
#include "economy/OfflineReward.h"
#include "support/IdleGameHarness.h"

#include <gtest/gtest.h>

using namespace idletest;
using platform::TimeSpan;

namespace {

// Moves a manual wall clock between and during games and checks the offline span kept in the
// continent's record and the offer computed from it. Most tests go through the full path of start,
// quit, clock change and start, with Away as the shorthand for it. Others call OfflineReward
// directly on a bare record, where the stamp, the current time and the limits can be set exactly.
class OfflineBookkeeping : public IdleTest {
protected:
    TimeSpan Span() const { return game->Continent().Record().OfflineRewardTimeSpan; }
    double Offer() const {
        double sum = 0.0;
        for (ContinentComponent* c : game->controller->Continents()) sum += c->OfflineReward();
        return sum;
    }
    // Quit, then start again after `away` of wall time.
    void Away(TimeSpan away) {
        Restart();
        platform::ManualClock::Advance(away);
        StartGame();
    }
};

TimeSpan Hours(double h) {
    return TimeSpan::FromSeconds(h * 3600.0);
}

} // namespace

TEST_F(OfflineBookkeeping, AbsencesAcrossRestarts) {
    struct Case {
        const char* name;
        std::vector<TimeSpan> absences;
        TimeSpan expected;
    };
    const Case cases[] = {
        {"away 9 min", {Minutes(9)}, TimeSpan{}},
        {"away 30 min", {Minutes(30)}, Minutes(30)},
        {"away 10 h", {Hours(10)}, Hours(4)},
        {"two absences of 3 h", {Hours(3), Hours(3)}, Hours(4)},
        {"clock +10 years", {Hours(24 * 3653)}, Hours(4)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        FreshInstall();
        StartGame();
        // Nothing is claimed between absences, so spans add up before the cap applies: 3 h and 3 h
        // make 6 h, held to 4 h.
        for (TimeSpan a : k.absences) Away(a);
        // The quit frame itself runs 0 s of wall time; an absence measured to the tick.
        EXPECT_EQ(Span(), k.expected);
        EXPECT_DOUBLE_EQ(Offer(), k.expected.TotalSeconds());
    }
}

TEST_F(OfflineBookkeeping, StartUpPlusPlatformFocusGainCountsTheAbsenceOnce) {
    StartGame();
    Away(Minutes(30));
    // The start has already counted the 30 minutes. If this focus gain measured from the same
    // stamp again, the span would be 60.
    game->backend->InjectFocus(true);
    game->Frames(2);
    EXPECT_EQ(Span(), Minutes(30));
    EXPECT_DOUBLE_EQ(Offer(), 1800.0);
}

TEST_F(OfflineBookkeeping, ClockMovedBackPaysNothingAndSaysSo) {
    StartGame();
    Restart();
    // The game starts at 10:00, so this puts the clock about two hours before the stamp written at
    // the quit.
    platform::ManualClock::Set(Utc(2030, 1, 1, 8));
    // Opened after the first game has ended, so the message can only come from the second start.
    platform::LogCapture log;
    StartGame();
    EXPECT_EQ(Span(), TimeSpan{});
    EXPECT_EQ(Offer(), 0.0);
    EXPECT_TRUE(log.Contains("clock behind last stamp; no offline time"));
}

TEST_F(OfflineBookkeeping, StampsFromEditedFilesNeitherPayNorBreak) {
    struct Case {
        const char* name;
        platform::DateTime stamp;
        TimeSpan expected;
    };
    // A stamp far in the past is a long absence and is held to the 4 h cap, while stamps in the
    // future or out of range count as no absence.
    const Case cases[] = {
        {"year-1 stamp", platform::DateTime::FromTicks(0, platform::DateTimeKind::Local), Hours(4)},
        {"year 9999", Utc(9999, 12, 31, 0).ToLocalTime(), TimeSpan{}},
        {"max-ticks stamp",
         platform::DateTime::FromTicks(platform::DateTime::MAX_TICKS,
                                       platform::DateTimeKind::Local),
         TimeSpan{}},
        {"garbage ticks", platform::DateTime::FromRaw(~0ull), TimeSpan{}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        FreshInstall();
        StartGame();
        Restart();
        auto record = store.StoredContinent("Continent_continent_1");
        ASSERT_TRUE(record);
        // Changed between the quit and the next start, through the handle the store returned, so
        // that start reads the edited stamp.
        record->EnterBackgroundDate = k.stamp;
        StartGame();
        EXPECT_EQ(Span(), k.expected);
        EXPECT_DOUBLE_EQ(Offer(), k.expected.TotalSeconds());
    }
}

TEST_F(OfflineBookkeeping, CapComparesAndSetsTheSameWholeHours) {
    // A cap of 4.5 h works as 4 h both in the comparison and in the result. 4.2 h shows it:
    // compared with 4.5 it would stay 4.2, but it must become 4.
    for (double total : {4.2, 4.6, 10.0}) {
        Continent record;
        const auto now = Utc(2030, 1, 1, 12);
        record.EnterBackgroundDate = now.Add(TimeSpan{-Hours(total).ticks});
        OfflineReward::ApplyFocusGain(record, now, 10.0f, 4.5f);
        EXPECT_EQ(record.OfflineRewardTimeSpan, Hours(4)) << total << " h";
    }
    Continent below;
    const auto now = Utc(2030, 1, 1, 12);
    // Just under the whole-hour cap, so the span must stay as it is, without rounding.
    below.EnterBackgroundDate = now.Add(TimeSpan{-Hours(3.9).ticks});
    OfflineReward::ApplyFocusGain(below, now, 10.0f, 4.5f);
    EXPECT_EQ(below.OfflineRewardTimeSpan, Hours(3.9));
}

TEST_F(OfflineBookkeeping, UnfocusedButRunningIsNotOfflineTime) {
    IdleGame& g = StartGame();
    g.backend->InjectFocus(false);
    // Frames keep running while focus is lost, so these 30 minutes were played and must not be
    // paid again as offline time.
    g.Seconds(30 * 60, 5.0);
    g.backend->InjectFocus(true);
    g.Frames(1);
    EXPECT_EQ(Span(), TimeSpan{});
    EXPECT_EQ(Offer(), 0.0);
}

TEST_F(OfflineBookkeeping, OnlyTheSuspendedPartCounts) {
    IdleGame& g = StartGame();
    g.Seconds(5 * 60, 5.0);
    // Suspended: the wall clock moves, no frame runs.
    platform::ManualClock::Advance(Minutes(25));
    // No focus loss was reported before the suspension, so the absence has to be measured from a
    // stamp made while the game ran. That stamp may be up to one autosave interval old, which is
    // why the span has an upper bound instead of an exact value.
    g.backend->InjectFocus(true);
    g.Frames(1);
    EXPECT_GE(Span(), Minutes(25));
    EXPECT_LE(Span(),
              Minutes(25) + TimeSpan::FromSeconds(ContinentsController::AUTOSAVE_STEP_SECONDS));
    // 25 minutes are worth 1500. The tolerance covers the 20 s a stamp may be old, plus 1.
    EXPECT_NEAR(Offer(), 1500.0, 21.0);
}

TEST_F(OfflineBookkeeping, SpringForwardJumpAddsNoHour) {
    setenv("TZ", "Europe/Berlin", 1);
    // The C library takes up the changed TZ value only for certain once tzset has run.
    tzset();
    // 01:45 CET, then 03:15 CEST: half an hour later, though the wall clock moved 1.5 h.
    platform::ManualClock::Set(Utc(2030, 3, 31, 0, 45));
    StartGame();
    Restart();
    platform::ManualClock::Set(Utc(2030, 3, 31, 1, 15));
    StartGame();
    // Stamps are kept in local time; subtracting the two local times would give 90 minutes, so
    // both must be converted to UTC first.
    EXPECT_EQ(Span(), Minutes(30));
    EXPECT_DOUBLE_EQ(Offer(), 1800.0);
}

TEST_F(OfflineBookkeeping, AmbiguousLocalStampGivesTheSmallerAbsence) {
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    // 02:30 local happens twice on 2030-10-27 (00:30 and 01:30 UTC).
    const auto local =
        *platform::DateTime::FromCivil({2030, 10, 27, 2, 30, 0, 0}, platform::DateTimeKind::Local);
    const auto range = platform::LocalToUtc(local);
    EXPECT_TRUE(range.ambiguous);
    EXPECT_EQ(range.earliest, Utc(2030, 10, 27, 0, 30));
    EXPECT_EQ(range.latest, Utc(2030, 10, 27, 1, 30));
    Continent record;
    record.EnterBackgroundDate = local;
    // At 02:00 UTC the stamp is 90 minutes old by its earlier reading and 30 by its later one. The
    // later one is used, so an unclear stamp never pays too much.
    OfflineReward::ApplyFocusGain(record, Utc(2030, 10, 27, 2, 0), 10.0f, 4.0f);
    EXPECT_EQ(record.OfflineRewardTimeSpan, Minutes(30));
}

TEST_F(OfflineBookkeeping, OfferRoundsAndGainsTheNextMultiple) {
    struct Case {
        double sum;
        double base;
        double video;
    };
    // The sum is rounded to a whole number, then raised to the next multiple of 5 strictly above
    // it, and the base is a fifth of that. 1234.4 becomes 1234, then 1235 and 247; 1235 is already
    // a multiple and still moves on to 1240 and 248.
    const Case cases[] = {
        {1234.4, 247.0, 1235.0}, {1235.0, 248.0, 1240.0}, {2.5, 1.0, 5.0},
        {3.5, 1.0, 5.0},         {1800.0, 361.0, 1805.0},
    };
    for (const Case& k : cases) {
        const auto offer = OfflineReward::MakeOffer(k.sum, 5);
        EXPECT_EQ(offer.Base, k.base) << k.sum;
        EXPECT_EQ(offer.Video, k.video) << k.sum;
    }
    // Checked on its own because the offers cannot show it: rounding 2.5 to either 2 or 3 still
    // leads to 5.
    EXPECT_EQ(OfflineReward::RoundHalfEven(2.5), 2.0);
    EXPECT_EQ(OfflineReward::RoundHalfEven(3.5), 4.0);
}

TEST_F(OfflineBookkeeping, StartLogsTheOfferAfterThePause) {
    StartGame();
    Restart();
    platform::ManualClock::Advance(Minutes(30));
    platform::LogCapture log;
    IdleGame& g = StartGame();
    // The offer is logged only after a pause, somewhere between 1 s and 2.5 s into the game. The
    // 30 minutes away are worth 1800, which becomes 1805 with a base of 361.
    g.Seconds(1.0);
    EXPECT_FALSE(log.Contains("offline offer:"));
    g.Seconds(1.5);
    EXPECT_TRUE(log.Contains("offline offer: span=00:30:00 base=361 video=1805"));
}

// Calendar conversion, the round-trip "O" text, the command-line ISO 8601 parser, local offsets
// through TZ and the pinnable wall clock.
#include "platform/clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>

using platform::DateTime;
using platform::DateTimeKind;
using platform::TimeSpan;
using platform::WallClock;

namespace {

// Tests date and time values as counts of 100 ns ticks: conversion to calendar fields, two text
// parsers, zone offsets, and a wall clock that can be pinned. The zone and the pinned clock are
// state of the whole process, not of one test. A test that depends on the zone therefore sets it
// first, through TZ and tzset, which makes the C library read the variable again. Most checks go
// through ticks or exact text, so an error of a single tick is caught.
void SetZone(const char* tz) {
    ::setenv("TZ", tz, 1);
    ::tzset();
}

// Reports a bad literal as a failure but returns the minimum date, so the caller goes on without
// reading an empty optional. ASSERT cannot be used here because the function returns a value.
DateTime Utc(std::string_view iso) {
    const auto parsed = DateTime::ParseIso8601(iso);
    EXPECT_TRUE(parsed.has_value()) << iso;
    return parsed.value_or(DateTime::MinValue());
}

} // namespace

TEST(DateTime, CivilFieldsRoundTripAcrossTheRange) {
    struct Case {
        std::int64_t ticks;
        DateTime::Civil civil;
    };
    // Tick 0 is the first instant of year 1, and MAX_TICKS is the last tick of 9999. The rows at
    // 621355968000000000 and one tick less sit on either side of the start of 1970, where a wrong
    // rounding direction would show.
    const Case cases[] = {
        {0, {1, 1, 1, 0, 0, 0, 0}},
        {DateTime::MAX_TICKS, {9999, 12, 31, 23, 59, 59, 9'999'999}},
        {621355968000000000LL, {1970, 1, 1, 0, 0, 0, 0}},
        {621355967999999999LL, {1969, 12, 31, 23, 59, 59, 9'999'999}},
        {638447616000000000LL, {2024, 2, 29, 0, 0, 0, 0}},
        {638501184001234567LL, {2024, 5, 1, 0, 0, 0, 1'234'567}},
        {599266080000000000LL, {1900, 1, 1, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const DateTime::Civil got = DateTime::FromTicks(c.ticks, DateTimeKind::Utc).ToCivil();
        // Tying the fields compares them all at once without needing an equality operator on
        // Civil.
        EXPECT_EQ(
            std::tie(got.year, got.month, got.day, got.hour, got.minute, got.second, got.fraction),
            std::tie(c.civil.year, c.civil.month, c.civil.day, c.civil.hour, c.civil.minute,
                     c.civil.second, c.civil.fraction))
            << c.ticks;
        const auto back = DateTime::FromCivil(c.civil, DateTimeKind::Utc);
        ASSERT_TRUE(back.has_value()) << c.ticks;
        EXPECT_EQ(back->Ticks(), c.ticks);
    }
}

TEST(DateTime, FromCivilRefusesImpossibleFields) {
    // Each row breaks one field. 1900 was no leap year, as a century must divide by 400, and a
    // fraction of 10,000,000 ticks would be a whole second.
    const DateTime::Civil bad[] = {{0, 1, 1, 0, 0, 0, 0},     {10000, 1, 1, 0, 0, 0, 0},
                                   {2023, 2, 29, 0, 0, 0, 0}, {1900, 2, 29, 0, 0, 0, 0},
                                   {2024, 4, 31, 0, 0, 0, 0}, {2024, 13, 1, 0, 0, 0, 0},
                                   {2024, 1, 1, 24, 0, 0, 0}, {2024, 1, 1, 0, 60, 0, 0},
                                   {2024, 1, 1, 0, 0, 60, 0}, {2024, 1, 1, 0, 0, 0, 10'000'000},
                                   {2024, 1, 0, 0, 0, 0, 0}};
    for (const auto& c : bad) {
        EXPECT_FALSE(DateTime::FromCivil(c, DateTimeKind::Utc).has_value())
            << c.year << "-" << c.month << "-" << c.day << " " << c.hour << ":" << c.minute;
    }
    // 2000 does divide by 400, so its 29 February must be accepted; this guards against refusing
    // every century.
    EXPECT_TRUE(DateTime::FromCivil({2000, 2, 29, 0, 0, 0, 0}, DateTimeKind::Utc).has_value());
}

TEST(DateTime, RoundTripTextByKindAndZone) {
    struct Case {
        const char* tz;
        const char* utcInstant;
        DateTimeKind kind;
        const char* text;
    };
    // POSIX TZ strings need no zone database: "ABC-2" is two hours east of UTC.
    const Case cases[] = {
        {"UTC", "2024-05-01T12:00:00Z", DateTimeKind::Local, "2024-05-01T12:00:00.0000000+00:00"},
        {"UTC", "2024-05-01T12:00:00.1234567Z", DateTimeKind::Utc, "2024-05-01T12:00:00.1234567Z"},
        {"ABC-2", "2024-05-01T12:00:00Z", DateTimeKind::Local, "2024-05-01T14:00:00.0000000+02:00"},
        {"ABC+5:30", "2024-05-01T12:00:00Z", DateTimeKind::Local,
         "2024-05-01T06:30:00.0000000-05:30"},
        {"ABC-2", "2024-12-31T23:00:00Z", DateTimeKind::Local, "2025-01-01T01:00:00.0000000+02:00"},
        {"ABC-2", "2024-05-01T12:00:00.0000001Z", DateTimeKind::Utc,
         "2024-05-01T12:00:00.0000001Z"},
    };
    for (const Case& c : cases) {
        // The zone must be set before ToLocalTime and ParseRoundTrip, which both depend on it.
        SetZone(c.tz);
        const DateTime utc = Utc(c.utcInstant);
        // For "ABC+5:30" noon UTC becomes 06:30 with the suffix -05:30. For "ABC-2" 23:00 on 31
        // December becomes 01:00 in the next year, so the date has to carry too.
        const DateTime value = c.kind == DateTimeKind::Local ? utc.ToLocalTime() : utc;
        EXPECT_EQ(value.ToRoundTripString(), c.text) << c.tz;
        const auto parsed = DateTime::ParseRoundTrip(c.text);
        ASSERT_TRUE(parsed.has_value()) << c.text;
        // The kind comes from the suffix alone: Z gives Utc and a numeric offset gives Local.
        EXPECT_EQ(parsed->Kind(), c.kind) << c.text;
        EXPECT_EQ(parsed->Ticks(), value.Ticks()) << c.text;
        // Ticks of a local value count local time, so the instant is compared only after
        // converting back to UTC.
        EXPECT_EQ(parsed->ToUniversalTime().Ticks(), utc.Ticks()) << c.text;
    }
}

TEST(DateTime, RoundTripParseConvertsForeignOffsetToLocal) {
    SetZone("ABC-2");
    // Noon at -03:00 is 15:00 UTC, which is 17:00 in the zone set above. The instant is kept, but
    // the original offset is not.
    const auto parsed = DateTime::ParseRoundTrip("2024-05-01T12:00:00.0000000-03:00");
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->Kind(), DateTimeKind::Local);
    EXPECT_EQ(parsed->ToRoundTripString(), "2024-05-01T17:00:00.0000000+02:00");
    // With no suffix there is no zone to convert from, so the fields stay as written and the text
    // comes back without a suffix.
    const auto unspecified = DateTime::ParseRoundTrip("2024-05-01T12:00:00.0000000");
    ASSERT_TRUE(unspecified.has_value());
    EXPECT_EQ(unspecified->Kind(), DateTimeKind::Unspecified);
    EXPECT_EQ(unspecified->ToRoundTripString(), "2024-05-01T12:00:00.0000000");
}

TEST(DateTime, RoundTripParseIsExact) {
    SetZone("UTC");
    // The form is fixed: seven fraction digits, a capital T and Z, two-digit fields and a colon in
    // the offset. The year 1 and year 9999 rows are well formed, but their offsets push the UTC
    // instant an hour outside the range.
    const char* bad[] = {"",
                         "2024-05-01T12:00:00Z",
                         "2024-05-01T12:00:00.000000Z",
                         "2024-05-01T12:00:00.00000000Z",
                         "2024-05-01 12:00:00.0000000Z",
                         "2024-5-01T12:00:00.0000000Z",
                         "2024-02-30T12:00:00.0000000Z",
                         "2024-05-01T24:00:00.0000000Z",
                         "2024-05-01T12:00:00.0000000+2:00",
                         "2024-05-01T12:00:00.0000000+0200",
                         "2024-05-01T12:00:00.0000000+15:00",
                         "2024-05-01T12:00:00.0000000+02:00 ",
                         "2024-05-01T12:00:00.0000000z",
                         "2024-05-01T12:00:00.0000000ZZ",
                         "0001-01-01T00:00:00.0000000+01:00",
                         "9999-12-31T23:59:59.9999999-01:00",
                         "05/01/2024 12:00:00"};
    for (const char* text : bad) EXPECT_FALSE(DateTime::ParseRoundTrip(text).has_value()) << text;
}

TEST(DateTime, Iso8601AcceptsCommonInstantForms) {
    SetZone("ABC-2");
    // The shared expected value: apart from the two rows with a fraction, each accepted text names
    // this instant.
    const std::int64_t noon =
        DateTime::FromCivil({2024, 5, 1, 12, 0, 0, 0}, DateTimeKind::Utc)->Ticks();
    struct Case {
        const char* text;
        std::int64_t ticks;
    };
    // A short fraction is read as a decimal, so .5 is 5,000,000 ticks and not 5. Text without a
    // zone is taken as local, so 14:00 at two hours east gives noon UTC.
    const Case cases[] = {
        {"2024-05-01T12:00:00Z", noon},
        {"2024-05-01T12:00Z", noon},
        {"2024-05-01t12:00:00z", noon},
        {"2024-05-01 12:00:00Z", noon},
        {"2024-05-01T12:00:00.5Z", noon + 5'000'000},
        {"2024-05-01T12:00:00.1234567Z", noon + 1'234'567},
        {"2024-05-01T14:00:00+02:00", noon},
        {"2024-05-01T14:00:00+0200", noon},
        {"2024-05-01T09:00:00-03", noon},
        {"2024-05-01T14:00:00", noon}, // local time of the ABC-2 zone
    };
    for (const Case& c : cases) {
        const auto parsed = DateTime::ParseIso8601(c.text);
        ASSERT_TRUE(parsed.has_value()) << c.text;
        // The result is Utc even when the text had an offset or no zone at all, unlike
        // ParseRoundTrip, which keeps the kind.
        EXPECT_EQ(parsed->Kind(), DateTimeKind::Utc) << c.text;
        EXPECT_EQ(parsed->Ticks(), c.ticks) << c.text;
    }
    // Looser than the round-trip form but still bounded: a time with minutes is required, a dot
    // needs one to seven digits after it, and nothing may follow the zone.
    const char* bad[] = {"2024-05-01",
                         "yesterday",
                         "2024-13-01T00:00Z",
                         "2024-05-01T12Z",
                         "2024-05-01T12:00:00.12345678Z",
                         "2024-05-01T12:00:00.Z",
                         "2024-05-01T12:00:00+25:00",
                         "2024-05-01T12:00:00Zjunk"};
    for (const char* text : bad) EXPECT_FALSE(DateTime::ParseIso8601(text).has_value()) << text;
}

TEST(DateTime, LocalOffsetFollowsTz) {
    const DateTime instant = Utc("2024-05-01T12:00:00Z");
    SetZone("UTC");
    EXPECT_EQ(platform::LocalUtcOffset(instant).ticks, 0);
    SetZone("ABC-2");
    EXPECT_EQ(platform::LocalUtcOffset(instant).ticks, 2 * TimeSpan::TICKS_PER_HOUR);
    // Daylight saving from the POSIX rule: summer +2, winter +1.
    SetZone("CET-1CEST,M3.5.0,M10.5.0/3");
    // 1 May falls between the last Sunday of March and the last Sunday of October, so the summer
    // offset applies; the January instant below gets the winter one.
    EXPECT_EQ(platform::LocalUtcOffset(instant).ticks, 2 * TimeSpan::TICKS_PER_HOUR);
    EXPECT_EQ(platform::LocalUtcOffset(Utc("2024-01-15T12:00:00Z")).ticks,
              TimeSpan::TICKS_PER_HOUR);
    // Runs while the daylight saving rule is still set, so both conversions must pick the same
    // offset.
    EXPECT_EQ(instant.ToLocalTime().ToUniversalTime().Ticks(), instant.Ticks());
}

TEST(TimeSpan, FromSecondsRoundsToNearestTick) {
    struct Case {
        double seconds;
        std::int64_t ticks;
    };
    // 1/60 s is 166,666.67 ticks and rounds up to 166,667, while 1/300 s is 33,333.33 and rounds
    // down. 1e-8 s is a tenth of a tick and becomes 0. NaN gives 0, and values too large for 64
    // bits stop at the limits.
    const Case cases[] = {{0.0, 0},
                          {0.5, 5'000'000},
                          {1.0 / 60, 166'667},
                          {1.0 / 300, 33'333},
                          {-1.25, -12'500'000},
                          {1e-8, 0},
                          {std::numeric_limits<double>::quiet_NaN(), 0},
                          {1e300, INT64_MAX},
                          {-1e300, INT64_MIN}};
    for (const Case& c : cases)
        EXPECT_EQ(TimeSpan::FromSeconds(c.seconds).ticks, c.ticks) << c.seconds;
}

TEST(WallClock, PinnedClockAdvancesOnlyWhenTold) {
    SetZone("ABC-2");
    // From here on UtcNow and Now both derive from this instant, so exact text can be expected.
    WallClock::Pin(Utc("2024-05-01T12:00:00Z"));
    EXPECT_TRUE(WallClock::IsPinned());
    EXPECT_EQ(DateTime::UtcNow().ToRoundTripString(), "2024-05-01T12:00:00.0000000Z");
    EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime::Now().ToRoundTripString(), "2024-05-01T14:00:00.0000000+02:00");
    EXPECT_EQ(DateTime::UtcNow(), DateTime::UtcNow()) << "a pinned clock stands still";
    for (int i = 0; i < 60; ++i) WallClock::Advance(TimeSpan::FromSeconds(1.0 / 60));
    // Each step is rounded to 166,667 ticks, so 60 of them make 10,000,020: one second plus 20
    // ticks, which is the .0000020 in the text. The rounding error adds up and is expected.
    EXPECT_EQ(DateTime::UtcNow().ToRoundTripString(), "2024-05-01T12:00:01.0000020Z");
    // Added plainly to the current ticks, this span would overflow a signed 64-bit integer, so the
    // clock has to clamp at the last valid date.
    WallClock::Advance(TimeSpan::FromTicks(INT64_MAX));
    EXPECT_EQ(DateTime::UtcNow().Ticks(), DateTime::MAX_TICKS) << "saturates, never wraps";

    // Pinning a local value pins the same instant.
    WallClock::Pin(Utc("2024-05-01T12:00:00Z").ToLocalTime());
    EXPECT_EQ(DateTime::UtcNow().ToRoundTripString(), "2024-05-01T12:00:00.0000000Z");
}

TEST(WallClock, UnpinnedClockIsTheSystemClock) {
    // Pinned far in the past first, so a clock that stayed pinned would miss the system time by
    // many years.
    WallClock::Pin(Utc("2001-01-01T00:00:00Z"));
    WallClock::Unpin();
    EXPECT_FALSE(WallClock::IsPinned());
    const DateTime before = DateTime::UtcNow();
    // Advancing must have no effect on an unpinned clock; if it did, the comparison below would be
    // off by a year.
    WallClock::Advance(TimeSpan::FromSeconds(86400.0 * 365));
    const std::int64_t systemTicks =
        621355968000000000LL +
        static_cast<std::int64_t>(std::time(nullptr)) * TimeSpan::TICKS_PER_SECOND;
    // std::time counts whole seconds and is read at a slightly different moment, so a few seconds
    // of difference are allowed.
    EXPECT_LT(std::llabs(DateTime::UtcNow().Ticks() - systemTicks), 5 * TimeSpan::TICKS_PER_SECOND);
    // Equality is allowed because two quick readings can fall on the same tick.
    EXPECT_GE(DateTime::UtcNow(), before);
}

// The wall clock (real or pinned), local-zone conversion through the C library, and the
// round-trip "O" and ISO 8601 texts of DateTime.
#include "platform/clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <fmt/format.h>

namespace platform {
namespace {

// Ticks from 0001-01-01 to 1970-01-01, and days between the same two dates.
constexpr std::int64_t UNIX_EPOCH_TICKS = 621355968000000000LL;
// Moves day counts between the two origins used here: the civil-date helpers count from
// 1970-01-01, while DateTime ticks count from 0001-01-01. It must agree with the tick constant
// above: 719162 days times 864,000,000,000 ticks per day is 621355968000000000.
constexpr std::int64_t UNIX_EPOCH_DAYS = 719162;

bool gPinned = false;
// UTC ticks, meaningful only while gPinned is true. Pin converts Local values before storing them
// here, and Advance keeps the value within the DateTime range.
std::int64_t gPinnedTicks = 0;
// When set, it answers every LocalUtcOffset call in place of the C library. It is independent of
// pinning, so Unpin leaves it in force.
ManualClock::ZoneRule gZoneRule = nullptr;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
constexpr std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so January and February belong to the previous year and the
    // leap day falls at the very end. 2024-03-01 then has era 5, yoe 24, doy 0 and doe 8766, which
    // gives 5 * 146097 + 8766 - 719468 = 19783 days.
    y -= m <= 2;
    // Subtracting 399 first makes the division round down for negative years, which keeps yoe
    // within 0..399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct YearMonthDay {
    std::int64_t year;
    unsigned month;
    unsigned day;
};

// The inverse of DaysFromCivil, working on the same March-based years and 400-year eras of 146097
// days. For 19783 it finds era 5 and doe 8766, then yoe 24 and doy 0, and so 2024-03-01. The final
// `m <= 2` hands January and February back to the following calendar year.
constexpr YearMonthDay CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2);
    return {y, m, d};
}

constexpr bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// The month must already be known to be 1..12, since it indexes the table directly. FromCivil
// tests the month before its short-circuit chain reaches this call.
constexpr int DaysInMonth(int y, int m) {
    constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : DAYS[m - 1];
}

// FromTicks masks its input to 62 bits, so a negative count would turn into a huge positive one
// and an excess could spill out of the field. Offset arithmetic goes through this clamp before a
// DateTime is built from it.
std::int64_t ClampTicks(std::int64_t ticks) {
    if (ticks < 0) return 0;
    if (ticks > DateTime::MAX_TICKS) return DateTime::MAX_TICKS;
    return ticks;
}

std::int64_t RealUtcTicks() {
    using namespace std::chrono;
    const auto since = system_clock::now().time_since_epoch();
    // system_clock counts from 1970, so its reading is cut to whole 100 ns units and shifted by
    // the epoch constant.
    return UNIX_EPOCH_TICKS +
           duration_cast<duration<std::int64_t, std::ratio<1, 10'000'000>>>(since).count();
}

// Reads exactly `count` decimal digits at `pos`.
bool ReadDigits(std::string_view text, std::size_t& pos, int count, std::int64_t& out) {
    // `pos` and `out` change only when all the digits were read, so a failed call leaves the
    // caller's position where it was. Signs and spaces are refused, and the field widths used here
    // (at most 7) cannot overflow the value.
    if (pos + static_cast<std::size_t>(count) > text.size()) return false;
    std::int64_t value = 0;
    for (int i = 0; i < count; ++i) {
        const char c = text[pos + static_cast<std::size_t>(i)];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    pos += static_cast<std::size_t>(count);
    out = value;
    return true;
}

bool Expect(std::string_view text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

// "+hh:mm" / "-hh:mm" (and, when `loose`, "+hhmm" / "+hh") at `pos`, to the end of the text.
std::optional<std::int64_t> ReadOffsetTicks(std::string_view text, std::size_t pos, bool loose) {
    // `pos` is a copy, so the caller's position does not move. The result is signed, positive east
    // of UTC: "-03:30" gives -(3 h + 30 min) = -126,000,000,000 ticks.
    if (pos >= text.size() || (text[pos] != '+' && text[pos] != '-')) return std::nullopt;
    const bool negative = text[pos] == '-';
    ++pos;
    std::int64_t hours = 0;
    std::int64_t minutes = 0;
    if (!ReadDigits(text, pos, 2, hours)) return std::nullopt;
    if (pos < text.size()) {
        if (text[pos] == ':') {
            ++pos;
        } else if (!loose) {
            return std::nullopt;
        }
        // Once anything follows the hours, two minute digits are required, so "+05:" fails even in
        // loose mode.
        if (!ReadDigits(text, pos, 2, minutes)) return std::nullopt;
    } else if (!loose) {
        return std::nullopt;
    }
    // The offset has to end the text, so trailing characters make the whole parse fail. The
    // largest magnitude accepted is 14:59.
    if (pos != text.size() || hours > 14 || minutes > 59) return std::nullopt;
    const std::int64_t ticks =
        hours * TimeSpan::TICKS_PER_HOUR + minutes * TimeSpan::TICKS_PER_MINUTE;
    return negative ? -ticks : ticks;
}

// Applies a written offset: the instant in UTC ticks, refused when it leaves the valid range.
std::optional<std::int64_t> UtcTicksFromOffset(std::int64_t localTicks, std::int64_t offset) {
    // A written offset is local minus UTC, so it is subtracted: 12:00 with +02:00 is 10:00 UTC.
    // Midnight on 0001-01-01 with +02:00 would come out negative and is refused, not clamped, so a
    // parser never returns a different instant from the one written.
    const std::int64_t utc = localTicks - offset;
    if (utc < 0 || utc > DateTime::MAX_TICKS) return std::nullopt;
    return utc;
}

} // namespace

TimeSpan TimeSpan::FromSeconds(double seconds) {
    // NaN fails both range comparisons below and would reach the integer cast, which is undefined
    // for it.
    if (std::isnan(seconds)) return TimeSpan{0};
    const double ticks = std::round(seconds * static_cast<double>(TICKS_PER_SECOND));
    // The limit sits a little under INT64_MAX (about 9.223e18) because casting a double outside
    // the integer range is undefined. 1.5 seconds passes through as 15,000,000 ticks.
    if (ticks >= 9.2e18) return TimeSpan{INT64_MAX};
    if (ticks <= -9.2e18) return TimeSpan{INT64_MIN};
    return TimeSpan{static_cast<std::int64_t>(ticks)};
}

TimeSpan LocalUtcOffset(DateTime utcInstant) {
    if (gZoneRule != nullptr) return gZoneRule(utcInstant);
    const std::int64_t ticks = utcInstant.Ticks() - UNIX_EPOCH_TICKS;
    // Floor division, so instants before 1970 land in the right second.
    std::int64_t seconds = ticks / TimeSpan::TICKS_PER_SECOND;
    // One tick before 1970 divides to 0 with remainder -1, and this step makes it second -1.
    if (ticks % TimeSpan::TICKS_PER_SECOND < 0) --seconds;
    const auto t = static_cast<std::time_t>(seconds);
    // tzset re-reads TZ, so a test that changes it sees the new zone.
    tzset();
    std::tm local{};
    // A time the C library cannot break down is treated as having no offset, so callers get UTC
    // wall time and no error.
    if (localtime_r(&t, &local) == nullptr) return TimeSpan{0};
    // tm_gmtoff is in seconds east of UTC and already includes daylight saving.
    return TimeSpan{static_cast<std::int64_t>(local.tm_gmtoff) * TimeSpan::TICKS_PER_SECOND};
}

DateTime DateTime::UtcNow() {
    // The single place where the pinned and real clocks are chosen between; Now builds on it, so
    // both follow a pin.
    return FromTicks(gPinned ? gPinnedTicks : RealUtcTicks(), DateTimeKind::Utc);
}

DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}

DateTime::Civil DateTime::ToCivil() const {
    const std::int64_t ticks = Ticks();
    // Ticks() is masked to 62 bits and cannot be negative, so plain division and remainder give
    // the day and the time within it. Each step below takes out the largest unit and passes the
    // remainder on.
    const std::int64_t days = ticks / TimeSpan::TICKS_PER_DAY;
    std::int64_t rest = ticks % TimeSpan::TICKS_PER_DAY;
    const YearMonthDay ymd = CivilFromDays(days - UNIX_EPOCH_DAYS);
    Civil c;
    c.year = static_cast<int>(ymd.year);
    c.month = static_cast<int>(ymd.month);
    c.day = static_cast<int>(ymd.day);
    c.hour = static_cast<int>(rest / TimeSpan::TICKS_PER_HOUR);
    rest %= TimeSpan::TICKS_PER_HOUR;
    c.minute = static_cast<int>(rest / TimeSpan::TICKS_PER_MINUTE);
    rest %= TimeSpan::TICKS_PER_MINUTE;
    c.second = static_cast<int>(rest / TimeSpan::TICKS_PER_SECOND);
    c.fraction = rest % TimeSpan::TICKS_PER_SECOND;
    return c;
}

std::optional<DateTime> DateTime::FromCivil(const Civil& c, DateTimeKind kind) {
    // The order matters: year and month are checked before DaysInMonth uses them. Second 60 is
    // refused, so leap seconds cannot be represented.
    if (c.year < 1 || c.year > 9999 || c.month < 1 || c.month > 12 || c.day < 1 ||
        c.day > DaysInMonth(c.year, c.month) || c.hour < 0 || c.hour > 23 || c.minute < 0 ||
        c.minute > 59 || c.second < 0 || c.second > 59 || c.fraction < 0 ||
        c.fraction >= TimeSpan::TICKS_PER_SECOND) {
        return std::nullopt;
    }
    const std::int64_t days =
        DaysFromCivil(c.year, static_cast<unsigned>(c.month), static_cast<unsigned>(c.day)) +
        UNIX_EPOCH_DAYS;
    // The tick constants are 64-bit, so each product is computed in 64 bits although the fields
    // are int. 1970-01-01 at midnight becomes 719162 days, which is exactly UNIX_EPOCH_TICKS.
    const std::int64_t ticks = days * TimeSpan::TICKS_PER_DAY + c.hour * TimeSpan::TICKS_PER_HOUR +
                               c.minute * TimeSpan::TICKS_PER_MINUTE +
                               c.second * TimeSpan::TICKS_PER_SECOND + c.fraction;
    return FromTicks(ticks, kind);
}

DateTime DateTime::ToLocalTime() const {
    // Values already local are returned unchanged, so repeated calls do not add the offset twice.
    if (Kind() == DateTimeKind::Local || Kind() == DateTimeKind::LocalAmbiguousDst) return *this;
    const TimeSpan offset = LocalUtcOffset(*this);
    // Near the ends of the range the shifted time can leave it: 9999-12-31 23:00 UTC in a +02:00
    // zone stops at MAX_TICKS.
    return FromTicks(ClampTicks(Ticks() + offset.ticks), DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
    if (Kind() == DateTimeKind::Utc) return *this;
    // Guess the instant with the offset of the wall time read as UTC, then take the offset in
    // force at that guess; this is exact except inside a DST transition hour.
    const TimeSpan guess = LocalUtcOffset(FromTicks(Ticks(), DateTimeKind::Utc));
    // Take a zone going from +1 to +2 at 01:00 UTC, and wall time 01:30 that day. Read as UTC it
    // gets +2, so the guess is 23:30 the day before, where +1 is in force, and the result is 00:30
    // UTC.
    const TimeSpan offset =
        LocalUtcOffset(FromTicks(ClampTicks(Ticks() - guess.ticks), DateTimeKind::Utc));
    return FromTicks(ClampTicks(Ticks() - offset.ticks), DateTimeKind::Utc);
}

std::string DateTime::ToRoundTripString() const {
    const Civil c = ToCivil();
    std::string text = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}", c.year, c.month,
                                   c.day, c.hour, c.minute, c.second, c.fraction);
    switch (Kind()) {
    case DateTimeKind::Utc:
        text += 'Z';
        break;
    case DateTimeKind::Local:
    case DateTimeKind::LocalAmbiguousDst: {
        // The offset has to be looked up at the UTC instant, because LocalUtcOffset reads its
        // argument's ticks as UTC. Passing the local ticks could pick the wrong side of a DST
        // change.
        const TimeSpan offset = LocalUtcOffset(ToUniversalTime());
        const std::int64_t minutes = offset.ticks / TimeSpan::TICKS_PER_MINUTE;
        // The sign is written separately from the digits, so hours and minutes are both taken from
        // the absolute value. An offset of -210 minutes gives 210 / 60 = 3 and 210 % 60 = 30,
        // hence "-03:30".
        const std::int64_t magnitude = minutes < 0 ? -minutes : minutes;
        text +=
            fmt::format("{}{:02}:{:02}", minutes < 0 ? '-' : '+', magnitude / 60, magnitude % 60);
        break;
    }
    case DateTimeKind::Unspecified:
        break;
    }
    return text;
}

std::optional<DateTime> DateTime::ParseRoundTrip(std::string_view text) {
    std::size_t pos = 0;
    std::int64_t y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, f = 0;
    // Each reader moves `pos` on only when it succeeds, and && stops at the first mismatch, so the
    // chain checks the fixed layout strictly from left to right.
    if (!(ReadDigits(text, pos, 4, y) && Expect(text, pos, '-') && ReadDigits(text, pos, 2, mo) &&
          Expect(text, pos, '-') && ReadDigits(text, pos, 2, d) && Expect(text, pos, 'T') &&
          ReadDigits(text, pos, 2, h) && Expect(text, pos, ':') && ReadDigits(text, pos, 2, mi) &&
          Expect(text, pos, ':') && ReadDigits(text, pos, 2, s) && Expect(text, pos, '.') &&
          ReadDigits(text, pos, 7, f))) {
        return std::nullopt;
    }
    const Civil civil{static_cast<int>(y),
                      static_cast<int>(mo),
                      static_cast<int>(d),
                      static_cast<int>(h),
                      static_cast<int>(mi),
                      static_cast<int>(s),
                      f};
    if (pos == text.size()) return FromCivil(civil, DateTimeKind::Unspecified);
    // The kind is only a placeholder here: this value supplies range-checked ticks, and the
    // designator decides how they are read.
    const auto wall = FromCivil(civil, DateTimeKind::Unspecified);
    if (!wall) return std::nullopt;
    if (text.substr(pos) == "Z") return FromTicks(wall->Ticks(), DateTimeKind::Utc);
    const auto offset = ReadOffsetTicks(text, pos, false);
    if (!offset) return std::nullopt;
    const auto utc = UtcTicksFromOffset(wall->Ticks(), *offset);
    if (!utc) return std::nullopt;
    // The instant is kept but the wall time may change: text written with +02:00 and 12:00 reads
    // back as 11:00 on a machine whose offset is then +01:00.
    return FromTicks(*utc, DateTimeKind::Utc).ToLocalTime();
}

std::optional<DateTime> DateTime::ParseIso8601(std::string_view text) {
    std::size_t pos = 0;
    std::int64_t y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, f = 0;
    if (!(ReadDigits(text, pos, 4, y) && Expect(text, pos, '-') && ReadDigits(text, pos, 2, mo) &&
          Expect(text, pos, '-') && ReadDigits(text, pos, 2, d))) {
        return std::nullopt;
    }
    // A time part is required, so a bare date is refused.
    if (pos >= text.size() || (text[pos] != 'T' && text[pos] != 't' && text[pos] != ' ')) {
        return std::nullopt;
    }
    ++pos;
    if (!(ReadDigits(text, pos, 2, h) && Expect(text, pos, ':') && ReadDigits(text, pos, 2, mi))) {
        return std::nullopt;
    }
    if (pos < text.size() && text[pos] == ':') {
        ++pos;
        if (!ReadDigits(text, pos, 2, s)) return std::nullopt;
        if (pos < text.size() && (text[pos] == '.' || text[pos] == ',')) {
            ++pos;
            int digits = 0;
            while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
                // An eighth digit would be finer than one tick, so it is refused and not rounded.
                if (digits == 7) return std::nullopt;
                f = f * 10 + (text[pos] - '0');
                ++digits;
                ++pos;
            }
            if (digits == 0) return std::nullopt;
            // Scales a short fraction up to ticks: ".5" reads as 5 and becomes 5,000,000, half a
            // second.
            for (; digits < 7; ++digits) f *= 10;
        }
    }
    // Kind Local matters only for text without a designator, where ToUniversalTime would return a
    // Utc value unshifted. The other branches use just the ticks.
    const auto wall = FromCivil({static_cast<int>(y), static_cast<int>(mo), static_cast<int>(d),
                                 static_cast<int>(h), static_cast<int>(mi), static_cast<int>(s), f},
                                DateTimeKind::Local);
    if (!wall) return std::nullopt;
    if (pos == text.size()) return wall->ToUniversalTime();
    if (text.substr(pos) == "Z" || text.substr(pos) == "z") {
        return FromTicks(wall->Ticks(), DateTimeKind::Utc);
    }
    const auto offset = ReadOffsetTicks(text, pos, true);
    if (!offset) return std::nullopt;
    const auto utc = UtcTicksFromOffset(wall->Ticks(), *offset);
    if (!utc) return std::nullopt;
    return FromTicks(*utc, DateTimeKind::Utc);
}

void WallClock::Pin(DateTime utc) {
    // A Local value is converted with the zone in force at this moment, so a custom zone rule has
    // to be set before pinning one. Changing the rule later does not move the pinned instant.
    gPinnedTicks =
        (utc.Kind() == DateTimeKind::Local || utc.Kind() == DateTimeKind::LocalAmbiguousDst)
            ? utc.ToUniversalTime().Ticks()
            : utc.Ticks();
    gPinned = true;
}

bool WallClock::IsPinned() {
    return gPinned;
}

void WallClock::Advance(TimeSpan span) {
    if (!gPinned) return;
    // Saturate rather than wrap: an absurd span must not move the clock to year 1.
    if (span.ticks > DateTime::MAX_TICKS - gPinnedTicks) {
        gPinnedTicks = DateTime::MAX_TICKS;
    } else {
        gPinnedTicks = ClampTicks(gPinnedTicks + span.ticks);
    }
}

void WallClock::Unpin() {
    gPinned = false;
}

void ManualClock::SetZoneRule(ZoneRule rule) {
    gZoneRule = rule;
}

ManualClock::ZoneRule ManualClock::CurrentZoneRule() {
    return gZoneRule;
}

// Only the ticks of `local` are used; its kind is ignored. Each probe suggests an offset, and a
// candidate UTC instant is kept only if it converts back to the same wall time.
LocalToUtcResult LocalToUtc(DateTime local) {
    const std::int64_t wall = local.Ticks();
    // Zone offsets never exceed a day, so the offsets in force a day either side of the wall
    // time (read as UTC) and at it cover every candidate.
    const std::int64_t probes[] = {wall - TimeSpan::TICKS_PER_DAY, wall,
                                   wall + TimeSpan::TICKS_PER_DAY};
    std::int64_t found[3];
    int count = 0;
    for (std::int64_t probe : probes) {
        const TimeSpan offset =
            LocalUtcOffset(DateTime::FromTicks(ClampTicks(probe), DateTimeKind::Utc));
        // Take a fall-back from +2 to +1 at 01:00 UTC and wall time 02:30. The probe a day earlier
        // gives 00:30 UTC and the other two give 01:30 UTC. Both map back to 02:30, so they become
        // earliest and latest.
        const std::int64_t utc = ClampTicks(wall - offset.ticks);
        // A candidate is real when its own offset maps it back to the wall time.
        if (ClampTicks(utc + LocalUtcOffset(DateTime::FromTicks(utc, DateTimeKind::Utc)).ticks) !=
            wall)
            continue;
        // On an ordinary day all three probes give the same instant, and without this check it
        // would be stored three times.
        bool seen = false;
        for (int i = 0; i < count; ++i) seen = seen || found[i] == utc;
        if (!seen) found[count++] = utc;
    }
    LocalToUtcResult result;
    if (count == 0) {
        // Skipped by a spring-forward jump: read it with the offset before the jump.
        const TimeSpan before = LocalUtcOffset(
            DateTime::FromTicks(ClampTicks(wall - TimeSpan::TICKS_PER_DAY), DateTimeKind::Utc));
        // With +1 changing to +2 at 01:00 UTC, wall time 02:30 does not exist. The earlier offset
        // +1 gives 01:30 UTC, which local clocks show as 03:30.
        const std::int64_t utc = ClampTicks(wall - before.ticks);
        result.earliest = result.latest = DateTime::FromTicks(utc, DateTimeKind::Utc);
        return result;
    }
    std::int64_t lo = found[0], hi = found[0];
    for (int i = 1; i < count; ++i) {
        lo = std::min(lo, found[i]);
        hi = std::max(hi, found[i]);
    }
    result.earliest = DateTime::FromTicks(lo, DateTimeKind::Utc);
    result.latest = DateTime::FromTicks(hi, DateTimeKind::Utc);
    result.ambiguous = lo != hi;
    return result;
}

std::optional<TimeSpan> CheckedGap(DateTime later, DateTime earlier) {
    std::int64_t gap = 0;
    // The kinds are neither compared nor converted, so both values must be on the same time line.
    // The result is negative when `later` is in fact the earlier one.
    if (__builtin_sub_overflow(later.Ticks(), earlier.Ticks(), &gap)) return std::nullopt;
    return TimeSpan{gap};
}

} // namespace platform

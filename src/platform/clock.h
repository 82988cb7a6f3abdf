// Wall-clock values in the .NET layout that save files and preferences carry: a DateTime is the
// raw 64 bits (ticks of 100 ns since 0001-01-01 in the low 62 bits, the kind in the top 2), a
// TimeSpan is signed Int64 ticks. The wall clock itself can be pinned and advanced by tests and
// by `--now`.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class DateTimeKind : std::uint8_t {
    Unspecified = 0,
    Utc = 1,
    Local = 2,
    LocalAmbiguousDst = 3
};

struct TimeSpan {
    std::int64_t ticks = 0;

    static constexpr std::int64_t TICKS_PER_MILLISECOND = 10'000;
    static constexpr std::int64_t TICKS_PER_SECOND = 10'000'000;
    static constexpr std::int64_t TICKS_PER_MINUTE = 60 * TICKS_PER_SECOND;
    static constexpr std::int64_t TICKS_PER_HOUR = 60 * TICKS_PER_MINUTE;
    static constexpr std::int64_t TICKS_PER_DAY = 24 * TICKS_PER_HOUR;

    static constexpr TimeSpan FromTicks(std::int64_t t) { return TimeSpan{t}; }
    // Rounded to the nearest tick; NaN gives zero and out-of-range values saturate.
    static TimeSpan FromSeconds(double seconds);
    double TotalSeconds() const { return static_cast<double>(ticks) / TICKS_PER_SECOND; }
    double TotalMinutes() const { return static_cast<double>(ticks) / TICKS_PER_MINUTE; }
    double TotalHours() const { return static_cast<double>(ticks) / TICKS_PER_HOUR; }

    constexpr TimeSpan operator+(TimeSpan o) const { return {ticks + o.ticks}; }
    constexpr TimeSpan operator-(TimeSpan o) const { return {ticks - o.ticks}; }
    constexpr auto operator<=>(const TimeSpan&) const = default;
};

struct DateTime {
    std::uint64_t raw = 0;

    static constexpr std::uint64_t TICKS_MASK = 0x3FFF'FFFF'FFFF'FFFFull;
    // .NET DateTime.MaxValue.Ticks
    static constexpr std::int64_t MAX_TICKS = 3155378975999999999LL;

    static constexpr DateTime FromTicks(std::int64_t ticks, DateTimeKind kind) {
        return DateTime{(static_cast<std::uint64_t>(ticks) & TICKS_MASK) |
                        (static_cast<std::uint64_t>(kind) << 62)};
    }
    static constexpr DateTime FromRaw(std::uint64_t raw) { return DateTime{raw}; }
    static constexpr DateTime MinValue() { return DateTime{0}; }

    constexpr std::int64_t Ticks() const { return static_cast<std::int64_t>(raw & TICKS_MASK); }
    constexpr DateTimeKind Kind() const { return static_cast<DateTimeKind>(raw >> 62); }

    // Equality by ticks, as .NET compares DateTime values (the kind is ignored).
    constexpr bool operator==(const DateTime& o) const { return Ticks() == o.Ticks(); }
    constexpr auto operator<=>(const DateTime& o) const { return Ticks() <=> o.Ticks(); }

    DateTime Add(TimeSpan span) const { return FromTicks(Ticks() + span.ticks, Kind()); }
    TimeSpan Subtract(DateTime other) const { return TimeSpan{Ticks() - other.Ticks()}; }

    // The wall clock: local time with kind Local, as .NET's DateTime.Now. Both read the pinned
    // instant while WallClock is pinned.
    static DateTime Now();
    static DateTime UtcNow();

    // Calendar fields of the stored ticks (no time-zone conversion).
    struct Civil {
        int year = 1;
        int month = 1;
        int day = 1;
        int hour = 0;
        int minute = 0;
        int second = 0;
        std::int64_t fraction = 0; // ticks below one second, 0..9'999'999
    };
    Civil ToCivil() const;
    // Empty when a field is out of range (month 13, 30 February, hour 24, year 0 ...).
    static std::optional<DateTime> FromCivil(const Civil& civil, DateTimeKind kind);

    // Utc and Local convert through the C library's zone (TZ honoured); Unspecified is taken
    // as UTC by ToLocalTime and as local by ToUniversalTime, as .NET does.
    DateTime ToLocalTime() const;
    DateTime ToUniversalTime() const;

    // The round-trip "O" text: 2024-05-01T12:00:00.0000000+02:00 for Local (the zone's offset
    // at that time), ...Z for Utc, no designator for Unspecified.
    std::string ToRoundTripString() const;
    // Exact inverse of ToRoundTripString: seven fraction digits required. An offset gives a
    // Local value converted to this machine's zone, "Z" a Utc value, none an Unspecified one.
    static std::optional<DateTime> ParseRoundTrip(std::string_view text);
    // A looser ISO 8601 instant for the command line: 2024-05-01T12:00:00Z, with optional
    // seconds, fraction (up to 7 digits) and offset (Z, +hh:mm, +hhmm, +hh). Without a
    // designator the text is local time. The result has kind Utc.
    static std::optional<DateTime> ParseIso8601(std::string_view text);
};

// Offset of the local zone from UTC at the given UTC instant (DST included). A zone rule set
// on ManualClock replaces the C library's zone.
TimeSpan LocalUtcOffset(DateTime utcInstant);

// The UTC instants a local wall time can stand for: one normally, two inside the hour a DST
// fall-back repeats (earliest < latest), and for a wall time skipped by a spring-forward jump
// the instant the offset before the jump gives. Ticks are clamped to the DateTime range.
struct LocalToUtcResult {
    DateTime earliest;
    DateTime latest;
    bool ambiguous = false;
};
LocalToUtcResult LocalToUtc(DateTime local);

// The signed gap later − earlier in ticks, or empty when it does not fit in 64 bits (stamps
// from edited files can hold any tick count).
std::optional<TimeSpan> CheckedGap(DateTime later, DateTime earlier);

// Tests and `--now` pin the wall clock to an instant; the engine then advances it by the
// unscaled frame time every frame, so a seeded headless run sees the same dates every time.
class WallClock {
public:
    // A Local value is converted to UTC first; other kinds are taken as UTC.
    static void Pin(DateTime utc);
    static bool IsPinned();
    // Moves the pinned instant on; does nothing while the real clock is in use.
    static void Advance(TimeSpan span);
    static void Unpin();
};

// The clock tests drive by hand: it pins the wall clock (so the engine still advances it by
// the unscaled frame time) and can replace the zone rule, so daylight-saving cases do not
// depend on the machine's zone database.
class ManualClock {
public:
    using ZoneRule = TimeSpan (*)(DateTime utcInstant);

    static void Set(DateTime instant) { WallClock::Pin(instant); }
    static void Advance(TimeSpan span) { WallClock::Advance(span); }
    // Null restores the C library's zone.
    static void SetZoneRule(ZoneRule rule);
    static ZoneRule CurrentZoneRule();
};

} // namespace platform

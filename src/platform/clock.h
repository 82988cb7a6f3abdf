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

    // The wall clock: local time with kind Local, as .NET's DateTime.Now.
    static DateTime Now();
    static DateTime UtcNow();
};

} // namespace platform

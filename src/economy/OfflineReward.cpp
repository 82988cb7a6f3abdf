// Offline time accumulation and the offer's rounding.
#include "economy/OfflineReward.h"

#include <cfenv>
#include <cmath>
#include <fmt/format.h>

namespace OfflineReward {

// Turns time away into stored offline time, and a summed reward into two payable amounts.
// ApplyFocusGain brings both dates to UTC, restamps the record before judging the gap, then adds
// the gap and holds the total at the cap. MakeOffer works apart from that: it rounds a sum with
// RoundHalfEven and derives the video and base amounts from the result.
double RoundHalfEven(double value) {
    if (!std::isfinite(value)) return value;
    const double floor = std::floor(value);
    const double diff = value - floor;
    if (diff > 0.5) return floor + 1.0;
    if (diff < 0.5) return floor;
    return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

Offer MakeOffer(double sum, int multiplier) {
    Offer offer;
    const double m = multiplier > 0 ? multiplier : 1;
    offer.Rounded = RoundHalfEven(sum);
    // With m = 3 a sum of 10.5 rounds to 10, the remainder is 1, so Video is 12 and Base is 4. A
    // rounded sum already on a multiple still moves up a step: 9 also gives 12 and 4, and 0 gives
    // 3 and 1.
    offer.Video = offer.Rounded + m - std::fmod(offer.Rounded, m);
    offer.Base = offer.Video / m;
    return offer;
}

DateTime StampToUtc(DateTime stamp) {
    if (stamp.Kind() == DateTimeKind::Utc) return stamp;
    return platform::LocalToUtc(stamp).latest;
}

GainResult ApplyFocusGain(Continent& record, DateTime nowUtc, float minMinutes, float maxHours) {
    const DateTime stampUtc = StampToUtc(record.EnterBackgroundDate);
    const std::optional<TimeSpan> gap = platform::CheckedGap(nowUtc, stampUtc);
    // Consumed whatever it was worth: a second gain must not count it again.
    record.EnterBackgroundDate = nowUtc.ToLocalTime();
    if (!gap || gap->ticks < 0) return GainResult::ClockBehind;
    if (gap->ticks == 0) return GainResult::NoGap;
    if (gap->TotalMinutes() < static_cast<double>(minMinutes)) return GainResult::BelowMinimum;

    std::int64_t total = 0;
    // Saturates on overflow, so a huge total still meets the cap below instead of wrapping
    // negative.
    if (__builtin_add_overflow(record.OfflineRewardTimeSpan.ticks, gap->ticks, &total))
        total = INT64_MAX;
    // The cap is compared and applied as the same whole number of hours.
    const double capHours = std::isfinite(maxHours) ? std::trunc(static_cast<double>(maxHours)) : 0;
    // A cap of 2.9 hours counts as 2; a negative or non-finite cap becomes 0, which cuts a
    // positive total to nothing.
    const std::int64_t capTicks =
        static_cast<std::int64_t>(std::max(0.0, capHours)) * TimeSpan::TICKS_PER_HOUR;
    if (total > capTicks) {
        record.OfflineRewardTimeSpan = TimeSpan{capTicks};
        return GainResult::Capped;
    }
    record.OfflineRewardTimeSpan = TimeSpan{total};
    return GainResult::Added;
}

std::string FormatSpan(TimeSpan span) {
    std::int64_t seconds = span.ticks / TimeSpan::TICKS_PER_SECOND;
    const char* sign = seconds < 0 ? "-" : "";
    if (seconds < 0) seconds = -seconds;
    return fmt::format("{}{:02}:{:02}:{:02}", sign, seconds / 3600, (seconds / 60) % 60,
                       seconds % 60);
}

} // namespace OfflineReward

// The offline reward's bookkeeping and offer: how a focus gain turns the time since a
// continent's stamp into accumulated offline time (once, checked, capped, across zone
// changes), and how the summed value becomes the base and video amounts of the offer.
#pragma once

#include "economy/ContinentRecords.h"

#include <string>

namespace OfflineReward {

// Round to the nearest integer, halves to even.
double RoundHalfEven(double value);

struct Offer {
    double Rounded = 0.0; // r
    double Video = 0.0;   // the next multiple of m above r
    double Base = 0.0;    // Video / m
};
Offer MakeOffer(double sum, int multiplier);

enum class GainResult { Added, Capped, BelowMinimum, ClockBehind, NoGap };

// The UTC instant a saved stamp stands for. A local wall time the zone repeats resolves to the
// later instant, so the absence measured from it is the smaller one.
DateTime StampToUtc(DateTime stamp);

// A focus gain for one record: the absence now − stamp (checked ticks, UTC) is added when it
// reaches the minimum, the total is held at the whole hours of the cap, and the stamp moves
// to now so the same absence is never counted again.
GainResult ApplyFocusGain(Continent& record, DateTime nowUtc, float minMinutes, float maxHours);

// "02:39:55" (hours may exceed 24).
std::string FormatSpan(TimeSpan span);

} // namespace OfflineReward

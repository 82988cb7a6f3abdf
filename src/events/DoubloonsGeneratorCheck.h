// Plausibility of a decoded doubloon-generator state; see economy/ContinentRecordsCheck.h.
#pragma once

#include "events/DoubloonsGenerator.h"

#include <fmt/format.h>
#include <string>

// Reports the first implausible member as text and returns an empty string when both pass; a count
// of zero and a date exactly at the calendar's maximum are accepted.
inline std::string CheckRecord(const DoubloonsGenerator::State& state) {
    if (state._generatedCount < 0)
        return fmt::format("_generatedCount: negative ({})", state._generatedCount);
    if (state._lastActiveDate.Ticks() > DateTime::MAX_TICKS)
        return fmt::format("_lastActiveDate: ticks {} are past the calendar's end",
                           state._lastActiveDate.Ticks());
    return {};
}

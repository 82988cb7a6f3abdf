// Plausibility of a decoded improve-buttons record; see economy/ContinentRecordsCheck.h.
#pragma once

#include "core/LevelBounds.h"
#include "tutorial/PassageImproveData.h"

#include <fmt/format.h>
#include <string>

namespace Quavelo {
// Returns an empty string for an acceptable record, otherwise a description of the problem. A null
// list passes, and so does one of exactly MAX_LIST_COUNT entries.
inline std::string CheckRecord(const PassageImproveData& data) {
    if (data.Objects &&
        data.Objects->size() > static_cast<std::size_t>(LevelBounds::MAX_LIST_COUNT))
        return fmt::format("Objects: {} entries, more than {}", data.Objects->size(),
                           LevelBounds::MAX_LIST_COUNT);
    return {};
}
} // namespace Quavelo

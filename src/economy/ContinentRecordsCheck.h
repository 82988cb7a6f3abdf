// Plausibility of decoded continent and world records. A record that decodes but holds values
// the game cannot have produced (money NaN or negative, a level past its cap, an empty id, a
// date outside the calendar) is refused like a file that does not decode, so it is set aside and
// the backup is tried, and never becomes the backup itself.
#pragma once

#include "economy/ContinentRecords.h"

#include <string>

// "" when the record is plausible, else the first fault with its member path.
std::string CheckRecord(const Continent& continent);

namespace Quavelo {
std::string CheckRecord(const World& world);
} // namespace Quavelo

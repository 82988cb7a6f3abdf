// A colour a passenger group may wear: its id, the figure colours of that pair, and how many
// figures of it were placed in the group being built (at most two per group).
#pragma once

#include "platform/math.h"

#include <string>
#include <vector>

struct ColorPassengerPair {
    std::string _colorId;
    std::vector<platform::Color> _figures;
    int _currentCount = 0;
};

// Counts heap allocations made through the global operator new, so a benchmark can report
// allocations per iteration. The replacement operators live in AllocCounter.cpp, linked into
// every benchmark binary.
#pragma once

#include <cstdint>

namespace bench {

struct AllocStats {
    std::uint64_t count = 0;
    std::uint64_t bytes = 0;
};

// Totals since process start; take a difference around the code being measured.
AllocStats CurrentAllocStats();

} // namespace bench

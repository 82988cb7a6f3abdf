// Coverage tiles of the kept still scene (see coverage_tiles.h).
#include "platform/desktop/coverage_tiles.h"

#include <algorithm>

namespace platform::desktop {
namespace {

// Sorts a coverage image into full and partial rects by classifying one tile at a time.
// SortCoverageTiles walks each row of tiles, keeps a run open while Classify returns the same
// class, and emits the run when the class changes or the row ends. Empty runs are dropped.
enum class TileClass { Empty, Full, Partial };

TileClass Classify(std::span<const std::uint8_t> coverage, int stride, int x0, int y0, int x1,
                   int y1) {
    bool any = false, all = true;
    for (int y = y0; y < y1; ++y) {
        const std::uint8_t* row = coverage.data() + static_cast<std::size_t>(y) * stride;
        for (int x = x0; x < x1; ++x) {
            any |= row[x] != 0;
            all &= row[x] == 255;
        }
        // Further rows cannot change a mixed result, so the scan stops early.
        if (any && !all) return TileClass::Partial;
    }
    if (all) return TileClass::Full;
    return any ? TileClass::Partial : TileClass::Empty;
}

} // namespace

void SortCoverageTiles(std::span<const std::uint8_t> coverage, int stride, int width, int height,
                       int tile, int originX, int originY, CoverageTiles& out) {
    out.full.clear();
    out.partial.clear();
    if (width <= 0 || height <= 0 || tile <= 0 || stride < width ||
        coverage.size() < static_cast<std::size_t>(stride) * (height - 1) + width) {
        return;
    }
    for (int y0 = 0; y0 < height; y0 += tile) {
        const int y1 = std::min(y0 + tile, height);
        TileClass open = TileClass::Empty;
        int openX = 0;
        // Ends the open run at x1, exclusive. With width 10 and tile 4, classes Full, Full,
        // Partial give a full rect 8 wide and a partial one 2 wide.
        const auto close = [&](int x1) {
            if (open == TileClass::Empty) return;
            auto& list = open == TileClass::Full ? out.full : out.partial;
            list.push_back({originX + openX, originY + y0, x1 - openX, y1 - y0});
        };
        for (int x0 = 0; x0 < width; x0 += tile) {
            const int x1 = std::min(x0 + tile, width);
            const TileClass c = Classify(coverage, stride, x0, y0, x1, y1);
            if (c == open) continue;
            close(x0);
            open = c;
            openX = x0;
        }
        // The last run has no class change after it to close it.
        close(width);
    }
}

} // namespace platform::desktop

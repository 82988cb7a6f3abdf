// Where the kept still scene covers the screen, in tiles: wholly (its colour replaces the sea,
// so it can go down first and the sea's hidden fragments are rejected by depth), partly (its
// smoothed edges blend over the sea) or not at all (nothing to lay). On a software rasteriser
// a full-screen blended copy costs more than the statics it stands for; laying only covered
// tiles, and most of them without blending, keeps a kept frame cheap. Plain arithmetic on the
// copy's coverage, so it is tested without a GL context.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace platform::desktop {

struct CoverageRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const CoverageRect&) const = default;
};

struct CoverageTiles {
    std::vector<CoverageRect> full;    // every pixel fully covered
    std::vector<CoverageRect> partial; // some covered, some not or only in part
};

// Sorts `width` x `height` pixels of coverage (`coverage[y * stride + x]`, 0 = none,
// 255 = full) into `tile`-sized squares (smaller at the right and top edges) and joins
// neighbours of a row that share a class into one rect. Rects are in the same pixel
// coordinates as the coverage, offset by (`originX`, `originY`). `out` keeps its capacity.
void SortCoverageTiles(std::span<const std::uint8_t> coverage, int stride, int width, int height,
                       int tile, int originX, int originY, CoverageTiles& out);

} // namespace platform::desktop

// Coverage tiles of the kept still scene: every covered pixel is laid by exactly one tile,
// wholly covered tiles hold nothing but full coverage (they are laid without blending, before
// the sea), and tiles with nothing to lay are left out.
#include "platform/desktop/coverage_tiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using platform::desktop::CoverageRect;
using platform::desktop::CoverageTiles;
using platform::desktop::SortCoverageTiles;

// A width x height coverage (rows `stride` apart, the rest of each row 7s that must be
// ignored) of an island: full inside a circle, a smoothed rim, none outside.
std::vector<std::uint8_t> Island(int width, int height, int stride) {
    std::vector<std::uint8_t> c(static_cast<std::size_t>(stride) * height, 7);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float d = std::hypot(x - width * 0.4f, y - height * 0.55f) - height * 0.3f;
            const float cover = std::clamp(0.5f - d / 3.0f, 0.0f, 1.0f);
            c[static_cast<std::size_t>(y) * stride + x] =
                static_cast<std::uint8_t>(std::lround(cover * 255.0f));
        }
    }
    return c;
}

bool Inside(const CoverageRect& r, int x, int y) {
    return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
}

TEST(CoverageTiles, EveryCoveredPixelIsLaidOnceAndFullTilesAreOpaque) {
    struct Case {
        const char* what;
        int width, height, stride, tile, originX, originY;
    };
    for (const Case& c : {Case{"tile multiple", 128, 96, 128, 16, 0, 0},
                          Case{"ragged edges, wide rows", 203, 117, 211, 16, 0, 0},
                          Case{"offset view", 150, 90, 150, 8, 40, 12},
                          Case{"tile larger than the view", 30, 20, 30, 64, 0, 0}}) {
        SCOPED_TRACE(c.what);
        const std::vector<std::uint8_t> coverage = Island(c.width, c.height, c.stride);
        CoverageTiles tiles;
        SortCoverageTiles(coverage, c.stride, c.width, c.height, c.tile, c.originX, c.originY,
                          tiles);
        int wrong = 0;
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                const std::uint8_t v = coverage[static_cast<std::size_t>(y) * c.stride + x];
                int full = 0, partial = 0;
                for (const CoverageRect& r : tiles.full)
                    full += Inside(r, x + c.originX, y + c.originY);
                for (const CoverageRect& r : tiles.partial)
                    partial += Inside(r, x + c.originX, y + c.originY);
                const bool ok = full + partial <= 1 && (full == 0 || v == 255) &&
                                (v == 0 || full + partial == 1);
                wrong += ok ? 0 : 1;
            }
        }
        EXPECT_EQ(wrong, 0);
        // Nothing laid outside the view, and the sea beyond the island is left alone.
        long laid = 0;
        for (const auto* list : {&tiles.full, &tiles.partial}) {
            for (const CoverageRect& r : *list) {
                EXPECT_GE(r.x, c.originX);
                EXPECT_GE(r.y, c.originY);
                EXPECT_LE(r.x + r.width, c.originX + c.width);
                EXPECT_LE(r.y + r.height, c.originY + c.height);
                laid += static_cast<long>(r.width) * r.height;
            }
        }
        if (c.tile * 4 <= c.height) {
            EXPECT_LT(laid, static_cast<long>(c.width) * c.height);
            EXPECT_FALSE(tiles.full.empty());
            EXPECT_FALSE(tiles.partial.empty());
        } else {
            // One tile holding island and sea alike is an edge tile.
            EXPECT_TRUE(tiles.full.empty());
            EXPECT_EQ(tiles.partial, (std::vector<CoverageRect>{{0, 0, c.width, c.height}}));
        }
    }
}

TEST(CoverageTiles, UniformCoverageGivesOneRectPerTileRow) {
    const int w = 100, h = 40;
    CoverageTiles tiles;
    const std::vector<std::uint8_t> none(w * h, 0), full(w * h, 255), half(w * h, 128);
    SortCoverageTiles(none, w, w, h, 16, 0, 0, tiles);
    EXPECT_TRUE(tiles.full.empty());
    EXPECT_TRUE(tiles.partial.empty());
    SortCoverageTiles(full, w, w, h, 16, 5, 6, tiles);
    EXPECT_TRUE(tiles.partial.empty());
    EXPECT_EQ(tiles.full,
              (std::vector<CoverageRect>{{5, 6, 100, 16}, {5, 22, 100, 16}, {5, 38, 100, 8}}));
    SortCoverageTiles(half, w, w, h, 16, 0, 0, tiles);
    EXPECT_TRUE(tiles.full.empty());
    EXPECT_EQ(tiles.partial.size(), 3u);
    // A buffer too small for the view lays nothing rather than read past its end.
    SortCoverageTiles(std::span(full).first(w * h - 1), w, w, h, 16, 0, 0, tiles);
    EXPECT_TRUE(tiles.full.empty());
    EXPECT_TRUE(tiles.partial.empty());
}

} // namespace

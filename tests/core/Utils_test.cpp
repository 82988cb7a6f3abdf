// RandomWithStep: the grid walk, and the inputs that used to hang it.
#include "core/Utils.h"

#include "platform/log.h"
#include "platform/random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

using platform::LogCapture;
using platform::Random;

// Collects 200 × 20 = 4000 draws in a set of exact floats. Multiples of 0.25 have exact binary
// forms, so plain equality is enough here.
TEST(Utils, RandomWithStepLandsOnTheGrid) {
    platform::Log::SetQuiet(true);
    std::set<float> seen;
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        Random::Seed(seed);
        for (int i = 0; i < 20; ++i) seen.insert(Utils::RandomWithStep(0.0f, 1.0f, 0.25f));
    }
    const std::set<float> grid{0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    for (float v : seen) EXPECT_TRUE(grid.count(v)) << v;
    EXPECT_GE(seen.size(), 4u) << "0 needs a draw of exactly 0";
    Random::Seed(9);
    EXPECT_EQ(Utils::RandomWithStep(5.0f, 5.0f, 1.0f), 5.0f);
}

TEST(Utils, RandomWithStepKeepsTheAccumulatedWalk) {
    // 0.1 added ten times is not 1.0 in float; the walk's own sums are the results.
    std::set<float> grid;
    float v = 0.0f;
    // Builds the eleven reference values by repeated addition, as the walk does. Computing k *
    // 0.1f would round differently for some k, and the exact lookup below would then miss.
    for (int k = 0; k <= 10; ++k, v += 0.1f) grid.insert(v);
    Random::Seed(5);
    for (int i = 0; i < 2000; ++i) {
        const float r = Utils::RandomWithStep(0.0f, 1.0f, 0.1f);
        ASSERT_TRUE(grid.count(r)) << r;
    }
}

TEST(Utils, RandomWithStepAlwaysReturns) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float min, max, step;
    };
    // Near 3e7 neighbouring floats are 2 apart, so adding 0.5 rounds back to the same value and a
    // walk would never advance. Infinite bounds stall or never end in the same way.
    for (Case c : {Case{0.0f, 1.0f, 0.0f}, Case{0.0f, 1.0f, -1.0f}, Case{nan, 1.0f, 0.5f},
                   Case{0.0f, nan, 0.5f}, Case{0.0f, 1.0f, nan}, Case{3e7f, 3e7f + 100.0f, 0.5f},
                   Case{0.0f, inf, 1.0f}, Case{-inf, 0.0f, 1.0f}}) {
        LogCapture log;
        Random::Seed(2);
        const float r = Utils::RandomWithStep(c.min, c.max, c.step);
        // NaN is unequal even to itself, so EXPECT_EQ could not confirm that min came back.
        if (std::isnan(c.min)) {
            EXPECT_TRUE(std::isnan(r));
        } else {
            EXPECT_EQ(r, c.min) << c.min << " " << c.max << " " << c.step;
        }
        // The capture is new for each case, so exactly one counted line belongs to this call.
        EXPECT_EQ(log.Count("E "), 1u) << c.min << " " << c.max << " " << c.step;
    }
}

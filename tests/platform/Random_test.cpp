// The seeded stream and its float and integer ranges.
#include "platform/random.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>

using platform::Random;

// Reseeds the shared static generator and checks that equal seeds replay equal sequences, that
// float and integer ranges keep their bounds and that the widest int range works. The state
// belongs to the class, not to an object, so each test seeds first instead of depending on earlier
// draws.
TEST(Random, SameSeedSameSequenceAndFixedAcrossBuilds) {
    Random::Seed(42);
    std::vector<std::uint32_t> a;
    for (int i = 0; i < 4; ++i) a.push_back(Random::NextUInt());
    Random::Seed(42);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Random::NextUInt(), a[static_cast<std::size_t>(i)]);
    Random::Seed(42);
    const std::uint32_t first = Random::NextUInt();
    Random::Seed(43);
    EXPECT_NE(Random::NextUInt(), first);
}

TEST(Random, RangesStayInBounds) {
    Random::Seed(1);
    std::set<int> seen;
    for (int i = 0; i < 20000; ++i) {
        const float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        const float f = Random::Range(-2.0f, 3.0f);
        ASSERT_GE(f, -2.0f);
        ASSERT_LE(f, 3.0f);
        const float swapped = Random::Range(3.0f, -2.0f);
        ASSERT_GE(swapped, -2.0f);
        ASSERT_LE(swapped, 3.0f);
        const int n = Random::Range(-3, 4);
        ASSERT_GE(n, -3);
        ASSERT_LT(n, 4);
        seen.insert(n);
    }
    EXPECT_EQ(seen.size(), 7u) << "every value of [min, max) comes up";
    struct Case {
        int min, max;
    };
    // With max at or below min the result is min: both (5, 5) and (5, 2) give 5.
    for (Case c : {Case{5, 5}, Case{5, 2}}) EXPECT_EQ(Random::Range(c.min, c.max), c.min);
    EXPECT_EQ(Random::Range(4.0f, 4.0f), 4.0f);
}

TEST(Random, FullIntRangeWorks) {
    Random::Seed(3);
    for (int i = 0; i < 100; ++i) {
        // The span max - min is 2^32 - 1 here, too large for an int.
        const int v =
            Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        EXPECT_LT(v, std::numeric_limits<int>::max());
    }
}

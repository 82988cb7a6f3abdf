// ListExtensions, RectExtensions and ColorExtensions.
#include "core/ColorExtensions.h"
#include "core/ListExtensions.h"
#include "core/RectExtensions.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using platform::Random;

TEST(ListExtensions, RandomObjectCoversTheListAndEmptyGivesNone) {
    Random::Seed(4);
    const std::vector<std::string> names{"a", "b", "c"};
    std::set<std::string> seen;
    // With 200 draws from three names, the chance of never seeing one of them is negligible, and
    // the seed makes the outcome repeatable.
    for (int i = 0; i < 200; ++i) seen.insert(*ListExtensions::RandomObject(names));
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_FALSE(ListExtensions::RandomObject(std::vector<int>{}).has_value());
    // A list of pointers returns the pointer itself, with null for an empty list, where a list of
    // values returns an optional.
    EXPECT_EQ(ListExtensions::RandomObject(std::vector<int*>{}), nullptr);
    int x = 0;
    EXPECT_EQ(ListExtensions::RandomObject(std::vector<int*>{&x}), &x);
}

TEST(RectExtensions, RandomPointLiesOnTheGroundInsideTheRect) {
    Random::Seed(8);
    // The rect is x, y, width, height, so x runs from -2 to 2. The second axis, 3 to 4, becomes z
    // in the world, with y fixed at 0.
    const platform::Rect rect{-2.0f, 3.0f, 4.0f, 1.0f};
    for (int i = 0; i < 1000; ++i) {
        const platform::Vector3 p = RectExtensions::RandomPoint(rect);
        ASSERT_EQ(p.y, 0.0f);
        ASSERT_GE(p.x, -2.0f);
        ASSERT_LE(p.x, 2.0f);
        ASSERT_GE(p.z, 3.0f);
        ASSERT_LE(p.z, 4.0f);
    }
}

TEST(ColorExtensions, SetAlphaKeepsTheColour) {
    constexpr platform::Color c{0.1f, 0.2f, 0.3f, 1.0f};
    EXPECT_EQ(ColorExtensions::SetAlpha(c, 0.5f), (platform::Color{0.1f, 0.2f, 0.3f, 0.5f}));
}

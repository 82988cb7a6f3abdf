// The encoder's id tables: first sight stores, later sights find, a reset forgets without
// freeing, and growth keeps every live key; texts match by content, objects by address.
#include "core/saves/EncodeIdTable.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

TEST(EncodeIdTable, FindsWhatItStoredAcrossGrowth) {
    Saves::ObjectIdTable table;
    std::vector<int> objects(1000);
    for (std::size_t i = 0; i < objects.size(); ++i)
        ASSERT_EQ(table.FindOrAdd(&objects[i], static_cast<std::int32_t>(i + 1)), 0) << i;
    for (std::size_t i = 0; i < objects.size(); ++i)
        EXPECT_EQ(table.FindOrAdd(&objects[i], 77777), static_cast<std::int32_t>(i + 1)) << i;
    EXPECT_EQ(table.Size(), objects.size());
}

TEST(EncodeIdTable, ResetForgetsEveryKeyAndKeepsTheMemory) {
    Saves::ObjectIdTable table;
    std::vector<int> objects(300);
    for (std::size_t i = 0; i < objects.size(); ++i)
        table.FindOrAdd(&objects[i], static_cast<std::int32_t>(i + 1));
    const std::size_t capacity = table.Capacity();
    for (int round = 0; round < 3; ++round) {
        table.Reset();
        EXPECT_EQ(table.Size(), 0u);
        // Stored in another order with other ids: no answer may come from an earlier round.
        for (std::size_t i = objects.size(); i-- > 0;)
            ASSERT_EQ(table.FindOrAdd(&objects[i], static_cast<std::int32_t>(-1 - i)), 0) << i;
        for (std::size_t i = 0; i < objects.size(); ++i)
            EXPECT_EQ(table.FindOrAdd(&objects[i], 1), static_cast<std::int32_t>(-1 - i));
        EXPECT_EQ(table.Capacity(), capacity);
    }
}

TEST(EncodeIdTable, TextsMatchByContentNotAddress) {
    Saves::StringIdTable table;
    // Lengths around the 8-byte steps of the hash, and texts differing only in the tail.
    const std::vector<std::string> texts = {"",
                                            "a",
                                            "ferry",
                                            "ferry_1",
                                            "ferry_12",
                                            "ferry_123",
                                            "ferry_13",
                                            "passage_house_1",
                                            "passage_house_2",
                                            std::string(3, '\0'),
                                            std::string(4, '\0')};
    for (std::size_t i = 0; i < texts.size(); ++i)
        ASSERT_EQ(table.FindOrAdd(texts[i], static_cast<std::int32_t>(i + 1)), 0) << i;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::string copy = texts[i]; // another buffer, same content
        EXPECT_EQ(table.FindOrAdd(copy, 99), static_cast<std::int32_t>(i + 1)) << i;
    }
}

} // namespace

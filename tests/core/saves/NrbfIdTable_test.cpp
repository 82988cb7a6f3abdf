// The decoder's id table: every stored id comes back with its index through growth, absent ids
// (and id 0) are not found, ids chosen to share low bits still resolve, and a second insert of
// an id is refused on both sides of the direct range.
#include "core/saves/NrbfIdTable.h"

#include <climits>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Nrbf::NrbfIdTable;

TEST(NrbfIdTable, FindsEveryStoredIdAndNoOther) {
    struct Row {
        std::string label;
        std::vector<std::int32_t> ids;
        std::vector<std::int32_t> absent;
    };
    std::vector<std::int32_t> counting, strided, negative;
    for (std::int32_t i = 1; i <= 1000; ++i) counting.push_back(i);
    // Ids that agree in their low 16 bits would all land in one bucket of an unseeded table.
    for (std::int32_t i = 1; i <= 2000; ++i) strided.push_back(i * 65536);
    for (std::int32_t i = 1; i <= 300; ++i) negative.push_back(-i);
    const Row rows[] = {
        {"counting ids past the reserve", counting, {0, 1001, -1, INT_MAX}},
        {"ids sharing their low bits", strided, {0, 65535, 65537, 2001 * 65536}},
        {"negative enum box ids", negative, {0, 1, -301, INT_MIN}},
        {"extremes", {INT_MIN, INT_MAX, -1, 1}, {0, 2, -2, INT_MIN + 1}},
    };
    for (const Row& row : rows) {
        NrbfIdTable table;
        table.Reserve(16);
        for (std::size_t i = 0; i < row.ids.size(); ++i)
            table.Insert(row.ids[i], static_cast<std::uint32_t>(i));
        for (std::size_t i = 0; i < row.ids.size(); ++i)
            ASSERT_EQ(table.Find(row.ids[i]), i) << row.label << " id " << row.ids[i];
        for (std::int32_t id : row.absent) {
            EXPECT_EQ(table.Find(id), NrbfIdTable::NONE) << row.label << " id " << id;
            EXPECT_FALSE(table.Contains(id)) << row.label << " id " << id;
        }
    }
}

TEST(NrbfIdTable, SecondInsertOfAnIdIsRefusedAndKeepsTheFirst) {
    NrbfIdTable table;
    table.Reserve(8); // direct for ids near zero, hashed beyond
    const std::int32_t ids[] = {1, -1, 16, -16, 17, -17, 1 << 20, INT_MIN, INT_MAX};
    for (std::uint32_t i = 0; i < std::size(ids); ++i) ASSERT_TRUE(table.TryInsert(ids[i], i));
    for (std::uint32_t i = 0; i < std::size(ids); ++i) {
        EXPECT_FALSE(table.TryInsert(ids[i], 100 + i)) << ids[i];
        EXPECT_EQ(table.Find(ids[i]), i) << ids[i];
    }
    EXPECT_EQ(table.Find(0), NrbfIdTable::NONE);
    EXPECT_EQ(table.Find(2), NrbfIdTable::NONE);
    EXPECT_EQ(table.Find(18), NrbfIdTable::NONE);
}

TEST(NrbfIdTable, EmptyTableFindsNothing) {
    NrbfIdTable table;
    EXPECT_EQ(table.Find(1), NrbfIdTable::NONE);
    EXPECT_EQ(table.Find(0), NrbfIdTable::NONE);
}

} // namespace

// Money text against the reference table of tools/econ_oracle.py, plus the non-allocating
// primitive's buffer contract and the clamp helpers.
#include "core/DoubleConverter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

namespace {

nlohmann::json MoneyCases() {
    std::ifstream in(std::string(QUAVELO_TEST_DIR) + "/economy/cases/money.json");
    EXPECT_TRUE(in.good());
    return nlohmann::json::parse(in);
}

double Num(const nlohmann::json& j) {
    return std::strtod(j.get<std::string>().c_str(), nullptr);
}

} // namespace

TEST(DoubleConverter, FormatDoubleMatchesReferenceTable) {
    const nlohmann::json cases = MoneyCases()["format"];
    ASSERT_GT(cases.size(), 0u);
    for (const auto& c : cases) {
        double v = Num(c["value"]);
        EXPECT_EQ(DoubleConverter::FormatDouble(v, 100), c["text"].get<std::string>())
            << "value " << c["value"];
    }
}

TEST(DoubleConverter, FormatDoubleRoundMatchesReferenceTable) {
    const nlohmann::json table = MoneyCases()["format"];
    for (const auto& c : table) {
        double v = Num(c["value"]);
        EXPECT_EQ(DoubleConverter::FormatDoubleRound(v, 100), c["round"].get<std::string>())
            << "value " << c["value"];
    }
}

TEST(DoubleConverter, FormatPriceMatchesReferenceTable) {
    const nlohmann::json table = MoneyCases()["price"];
    for (const auto& c : table) {
        EXPECT_EQ(DoubleConverter::FormatPrice(Num(c["value"])), Num(c["price"]))
            << "value " << c["value"];
    }
}

// The digits that binary truncation used to get wrong, kept visible beside the table.
TEST(DoubleConverter, TruncatesTheDecimalTheValueStandsFor) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {{1150, "1.15k"}, {8200, "8.20k"},  {0.29, "0.29"}, {19.99, "19.99"},
                 {-0.0, "0.00"},  {-0.001, "0.00"}, {-HUGE_VAL, ""}};
    for (const auto& c : cases) EXPECT_EQ(DoubleConverter::FormatDouble(c.value, 100), c.text);
}

TEST(DoubleConverter, FormatDoubleToWritesOnlyWhenItFits) {
    char out[8] = {'#', '#', '#', '#', '#', '#', '#', '#'};
    EXPECT_EQ(DoubleConverter::FormatDoubleTo(out, 4, 12345.0, 100, false), 6u);
    EXPECT_EQ(out[0], '#');
    EXPECT_EQ(DoubleConverter::FormatDoubleTo(out, 6, 12345.0, 100, false), 6u);
    EXPECT_EQ(std::string(out, 6), "12.34k");
    EXPECT_EQ(out[6], '#');
    EXPECT_EQ(DoubleConverter::FormatDoubleTo(out, 8, std::nan(""), 100, false), 0u);
    char big[DoubleConverter::MAX_TEXT];
    std::size_t n = DoubleConverter::FormatDoubleTo(big, sizeof big, -9.99e90, 100, false);
    EXPECT_LE(n, DoubleConverter::MAX_TEXT);
    EXPECT_EQ(std::string(big, 4), "-999");
}

TEST(DoubleConverter, ClampTestsTheUpperBoundFirst) {
    struct Case {
        double value, min, max, expected;
    } cases[] = {{5, 0, 10, 5}, {-1, 0, 10, 0}, {11, 0, 10, 10}, {5, 10, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(DoubleExtensions::Clamp(c.value, c.min, c.max), c.expected);
        EXPECT_EQ(Mathd::Clamp(c.value, c.min, c.max), c.expected);
    }
}

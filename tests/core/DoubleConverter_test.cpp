// Money text against the reference table of tools/econ_oracle.py, plus the non-allocating
// primitive's buffer contract and the clamp helpers.
#include "core/DoubleConverter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <vector>

namespace {

nlohmann::json MoneyCases() {
    std::ifstream in(std::string(QUAVELO_TEST_DIR) + "/economy/cases/money.json");
    // EXPECT is used because the ASSERT macros need a function returning void. A missing file
    // still ends the test, since parsing the unreadable stream throws.
    EXPECT_TRUE(in.good());
    return nlohmann::json::parse(in);
}

// The table keeps its numbers as JSON strings, so strtod does the conversion to double and not the
// JSON parser. An entry stored as a bare number would throw in get.
double Num(const nlohmann::json& j) {
    return std::strtod(j.get<std::string>().c_str(), nullptr);
}

} // namespace

TEST(DoubleConverter, FormatDoubleMatchesReferenceTable) {
    const nlohmann::json cases = MoneyCases()["format"];
    // Looking up an absent "format" key gives a null value of size 0. Without this check the loop
    // would run zero times and the test would pass having compared nothing.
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
        // FormatPrice returns a number, not text, and it is compared exactly, with no tolerance
        // for a last-bit difference.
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
    // In binary, 0.29 * 100 comes out just under 29, so plain truncation would print 0.28. The
    // last rows show that a negative value truncated to zero loses its sign and that negative
    // infinity gives empty text.
    for (const auto& c : cases) EXPECT_EQ(DoubleConverter::FormatDouble(c.value, 100), c.text);
}

// The order-100 shortcut against the digit path: values across every row, whole numbers, exact
// grid points and their neighbouring doubles (where a binary shortcut would slip a digit),
// halves for the rounding text, negatives and subnormals.
TEST(DoubleConverter, ShortcutMatchesDigitPathEverywhere) {
    std::vector<double> values;
    // The fixed seed makes a failing value come up again on the next run with the same library.
    std::mt19937_64 random(12345);
    std::uniform_real_distribution<double> exponent(-4.0, 91.0), unit(0.0, 1.0);
    // Drawing the exponent evenly, not the value, gives each power of ten the same share. An even
    // draw of values up to 1e91 would hardly ever produce a small one.
    for (int i = 0; i < 100000; ++i) values.push_back(std::pow(10.0, exponent(random)));
    for (int i = 0; i < 20000; ++i) {
        // Random bit patterns of positive finite doubles below 1e91.
        std::uint64_t bits = random() & 0x7fffffffffffffffull;
        double v;
        // memcpy reinterprets the bits as a double without breaking the aliasing rules.
        std::memcpy(&v, &bits, sizeof v);
        // Infinities, NaNs and values from 1e91 up are dropped, so fewer than 20000 values are
        // added here.
        if (std::isfinite(v) && v < 1e91) values.push_back(v);
    }
    for (int e = -2; e <= 90; ++e) {
        const double p = std::pow(10.0, e);
        for (double m : {1.0, 1.15, 2.5, 2.675, 5.0, 8.2, 9.99, 9.995, 9.999999, 19.99, 123.45})
            values.push_back(m * p);
    }
    for (double w = 0; w < 3000; w += 0.5) values.push_back(w);  // halves and whole numbers
    for (double c = 0; c < 1000; c += 0.01) values.push_back(c); // cents, mostly inexact
    for (double k : {1.0, 12.0, 999.0, 1000.0, 1150.0, 12345.0, 999999.0, 2675000.0})
        for (double scale : {1.0, 1e3, 1e6, 1e9, 999999995904.0, 1e36, 1e39, 1e57})
            values.push_back(k * scale);
    // The smallest subnormal and the smallest normal double. Their lower neighbours, added below,
    // are zero and the largest subnormal.
    values.push_back(5e-324);
    values.push_back(2.2250738585072014e-308);
    // The size is taken before the loop because the loop appends to the same vector; testing
    // against the live size would never end. Indexing also stays valid when push_back moves the
    // storage.
    std::size_t n = values.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Neighbouring doubles on both sides, and the negatives.
        values.push_back(std::nextafter(values[i], 0.0));
        values.push_back(std::nextafter(values[i], HUGE_VAL));
    }
    // The size is read again so that the neighbours just added also supply negatives, one value in
    // three.
    n = values.size();
    for (std::size_t i = 0; i < n; i += 3) values.push_back(-values[i]);

    char fast[DoubleConverter::MAX_TEXT], slow[DoubleConverter::MAX_TEXT];
    int mismatches = 0;
    for (double v : values) {
        for (bool round : {false, true}) {
            // Both paths get a buffer of MAX_TEXT, so a and b can serve as text lengths. The
            // strings are built from these lengths and need no terminator.
            std::size_t a = DoubleConverter::FormatDoubleTo(fast, sizeof fast, v, 100, round);
            std::size_t b = DoubleConverter::FormatDoubleDigitsTo(slow, sizeof slow, v, 100, round);
            // The count goes up on every mismatch, but only the first ten are printed. Hexfloat
            // shows the exact double, which the decimal form may round away.
            if (std::string(fast, a) != std::string(slow, b) && ++mismatches <= 10)
                ADD_FAILURE() << std::hexfloat << v << std::defaultfloat << " (" << v
                              << ") round=" << round << ": " << std::string(fast, a) << " vs "
                              << std::string(slow, b);
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(DoubleConverter, FormatDoubleToWritesOnlyWhenItFits) {
    char out[8] = {'#', '#', '#', '#', '#', '#', '#', '#'};
    // "12.34k" needs six characters and only four are offered, so the call returns the needed
    // length and leaves the buffer alone. A result larger than the capacity therefore means
    // nothing was written.
    EXPECT_EQ(DoubleConverter::FormatDoubleTo(out, 4, 12345.0, 100, false), 6u);
    EXPECT_EQ(out[0], '#');
    // Six characters fit a capacity of exactly six: no room is needed for a terminator, and out[6]
    // keeps its mark.
    EXPECT_EQ(DoubleConverter::FormatDoubleTo(out, 6, 12345.0, 100, false), 6u);
    EXPECT_EQ(std::string(out, 6), "12.34k");
    EXPECT_EQ(out[6], '#');
    // NaN has no text, so the length is 0, as with the empty string for negative infinity.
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
    // The last row has its bounds reversed: 5 is above the max of 0, so the result is 0. Testing
    // the lower bound first would give 10. Both clamp helpers must agree on this.
    for (const auto& c : cases) {
        EXPECT_EQ(DoubleExtensions::Clamp(c.value, c.min, c.max), c.expected);
        EXPECT_EQ(Mathd::Clamp(c.value, c.min, c.max), c.expected);
    }
}

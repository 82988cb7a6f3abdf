// The browser build's stand-ins for floating-point to_chars/from_chars must write and read the
// very text the desktop library does, or a save or preference written in one would differ from
// the other's: held here against the native library on a table of awkward values and a sweep
// of random bit patterns.
#include "platform/web/libcxx_compat.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace {

// The reference text. Without a format, to_chars writes the shortest text that reads back to the
// same value and takes the shorter of plain and scientific notation: 100 stays "100" because
// "1e+02" is longer, while 1e15 becomes "1e+15".
template <class T>
std::string Native(T v, bool scientific) {
    char b[128];
    auto r = scientific ? std::to_chars(b, b + sizeof b, v, std::chars_format::scientific)
                        : std::to_chars(b, b + sizeof b, v);
    // to_chars writes no terminating zero, so the text ends at the returned pointer.
    return std::string(b, r.ptr);
}

template <class T>
std::string Compat(T v, bool scientific) {
    char b[128];
    auto r = quavelo_compat::FloatToChars(b, b + sizeof b, v, scientific);
    EXPECT_EQ(r.ec, std::errc{});
    return std::string(b, r.ptr);
}

// Besides the signed zeros and infinities, these hold powers of ten on both sides of the change of
// notation, the smallest subnormal (5e-324) and the smallest normal double. 9007199254740993 is
// 2^53 + 1, which a double cannot hold, so it is stored as 9007199254740992.
const double AWKWARD[] = {0.0,
                          -0.0,
                          1.0,
                          -1.5,
                          0.1,
                          1.0 / 3.0,
                          100.0,
                          123456.789,
                          1e15,
                          1e16,
                          1e21,
                          1e22,
                          1e-4,
                          1e-5,
                          1e-7,
                          5e-324,
                          2.2250738585072014e-308,
                          std::numeric_limits<double>::max(),
                          9007199254740993.0,
                          660.0,
                          1234567890123.25,
                          std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity()};

TEST(LibcxxCompat, DoubleTextMatchesTheLibrary) {
    for (double v : AWKWARD) {
        for (bool sci : {false, true}) EXPECT_EQ(Compat(v, sci), Native(v, sci)) << v << sci;
    }
    std::mt19937_64 rng(7);
    for (int i = 0; i < 20000; ++i) {
        // Raw bits spread the values over the whole exponent range, subnormals included, and the
        // fixed seed repeats the same values on each run.
        const double v = std::bit_cast<double>(rng());
        if (std::isnan(v)) continue;
        ASSERT_EQ(Compat(v, false), Native(v, false));
        ASSERT_EQ(Compat(v, true), Native(v, true));
    }
}

// Floats need their own check because the shortest text depends on the type: 0.1f is "0.1" as a
// float but "0.10000000149011612" once widened to double.
TEST(LibcxxCompat, FloatTextMatchesTheLibrary) {
    std::mt19937 rng(11);
    for (float v : {0.0f, 0.1f, 1.0f / 3.0f, 1e10f, 1e-10f, 3.4028235e38f, 1.4e-45f})
        EXPECT_EQ(Compat(v, false), Native(v, false)) << v;
    for (int i = 0; i < 20000; ++i) {
        // The generator's result type may be wider than 32 bits, and bit_cast needs both sizes
        // equal.
        const float v = std::bit_cast<float>(static_cast<std::uint32_t>(rng()));
        if (std::isnan(v)) continue;
        ASSERT_EQ(Compat(v, false), Native(v, false));
    }
}

TEST(LibcxxCompat, ParsingFollowsFromCharsRules) {
    struct Case {
        const char* text;
        std::errc ec;
        std::size_t consumed;
        double value;
    };
    // Parsing stops at the first character that does not fit: "-0.25e2x" uses 7 characters and
    // gives -25, and "0x10" reads just the 0, as no hex prefix is taken. A leading plus or space
    // is refused.
    const Case cases[] = {
        {"1.5", std::errc{}, 3, 1.5},
        {"-0.25e2x", std::errc{}, 7, -25.0},
        {"0x10", std::errc{}, 1, 0.0},
        {"+1", std::errc::invalid_argument, 0, 0.0},
        {" 1", std::errc::invalid_argument, 0, 0.0},
        {"", std::errc::invalid_argument, 0, 0.0},
        {"abc", std::errc::invalid_argument, 0, 0.0},
        {"1e999", std::errc::result_out_of_range, 5, 0.0},
        {"inf", std::errc{}, 3, std::numeric_limits<double>::infinity()},
    };
    for (const Case& c : cases) {
        const std::string text = c.text;
        double compat = 0.0, native = 0.0;
        auto a = quavelo_compat::FloatFromChars(text.data(), text.data() + text.size(), compat);
        auto b = std::from_chars(text.data(), text.data() + text.size(), native);
        EXPECT_EQ(a.ec, c.ec) << c.text;
        EXPECT_EQ(a.ec, b.ec) << c.text;
        // Position and value are compared for successful rows only, so the 5 and 0.0 listed for
        // "1e999" are not checked.
        if (c.ec == std::errc{}) {
            EXPECT_EQ(static_cast<std::size_t>(a.ptr - text.data()), c.consumed) << c.text;
            EXPECT_EQ(a.ptr, b.ptr) << c.text;
            EXPECT_EQ(compat, c.value) << c.text;
            EXPECT_EQ(compat, native) << c.text;
        }
    }
    // Every shortest text reads back to its value.
    std::mt19937_64 rng(3);
    for (int i = 0; i < 5000; ++i) {
        const double v = std::bit_cast<double>(rng());
        // Infinities are left out here as well as NaN; the table above covers reading "inf".
        if (!std::isfinite(v)) continue;
        const std::string text = Compat(v, false);
        double back = 0.0;
        quavelo_compat::FloatFromChars(text.data(), text.data() + text.size(), back);
        ASSERT_EQ(back, v) << text;
    }
}

} // namespace

// Money text. The digits come from the shortest round-trip decimal of the value (or of
// value / divisor for the single-precision bounds), so 1150 reads "1.15k" and not the
// "1.14k" that truncating a binary quotient would give.
#include "core/DoubleConverter.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace DoubleConverter {

namespace {

struct Row {
    double lower;
    double divisor;
    int power; // divisor = 10^power exactly; -1 when the divisor is a rounded float
    char suffix[3];
};

// 10^n rounded through single precision, as the bounds of the two-letter rows.
constexpr double T12 = 999999995904.0;
constexpr double T15 = 999999986991104.0;
constexpr double T18 = 9.999999843067494e17;
constexpr double T21 = 1.0000000200408773e21;
constexpr double T24 = 1.0000000138484279e24;
constexpr double T27 = 9.999999884841548e26;
constexpr double T30 = 1.0000000150474662e30;
constexpr double T33 = 9.999999944957273e32;
constexpr double T36 = 9.999999616903162e35;
constexpr double UPPER = 1e91;

constexpr std::array<Row, 30> ROWS{{
    {-HUGE_VAL, 1.0, 0, ""}, {1e3, 1e3, 3, "k"},     {1e6, 1e6, 6, "m"},     {1e9, 1e9, 9, "b"},
    {T12, T12, -1, "aa"},    {T15, T15, -1, "bb"},   {T18, T18, -1, "cc"},   {T21, T21, -1, "dd"},
    {T24, T24, -1, "ee"},    {T27, T27, -1, "ff"},   {T30, T30, -1, "gg"},   {T33, T33, -1, "hh"},
    {T36, 1e36, 36, "ii"},   {1e39, 1e39, 39, "ij"}, {1e42, 1e42, 42, "jj"}, {1e45, 1e45, 45, "kk"},
    {1e48, 1e48, 48, "ll"},  {1e51, 1e51, 51, "nn"}, {1e54, 1e54, 54, "oo"}, {1e57, 1e57, 57, "pp"},
    {1e61, 1e61, 61, "qq"},  {1e64, 1e64, 64, "rr"}, {1e67, 1e67, 67, "ss"}, {1e70, 1e70, 70, "tt"},
    {1e73, 1e73, 73, "uu"},  {1e76, 1e76, 76, "vv"}, {1e79, 1e79, 79, "ww"}, {1e82, 1e82, 82, "xx"},
    {1e85, 1e85, 85, "yy"},  {1e88, 1e88, 88, "zz"},
}};

// Characters of each row's suffix, so the money path reads one byte instead of testing two.
constexpr std::array<std::uint8_t, ROWS.size()> SUFFIX_LENGTH = [] {
    std::array<std::uint8_t, ROWS.size()> lengths{};
    for (std::size_t i = 0; i < ROWS.size(); ++i)
        lengths[i] = static_cast<std::uint8_t>((ROWS[i].suffix[0] != 0) + (ROWS[i].suffix[1] != 0));
    return lengths;
}();

// Decimal digits d0 d1 d2 ... standing for d0.d1d2... x 10^exponent.
struct Decimal {
    char digits[32];
    int count = 0;
    int exponent = 0;
};

Decimal ShortestDecimal(double magnitude) {
    Decimal d;
    char text[40];
    auto result = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific);
    const char* p = text;
    for (; p < result.ptr && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9') d.digits[d.count++] = *p;
    }
    if (p < result.ptr) {
        ++p;
        int sign = 1;
        if (*p == '-') sign = -1;
        if (*p == '-' || *p == '+') ++p;
        int e = 0;
        std::from_chars(p, result.ptr, e);
        d.exponent = sign * e;
    }
    return d;
}

// The number of decimals an order of 10^k keeps, or -1 when the order is no power of ten.
int DecimalsOf(double order) {
    double p = 1.0;
    for (int k = 0; k <= 15; ++k, p *= 10.0) {
        if (order == p) return k;
    }
    return -1;
}

// The general path: the shortest decimal's digits moved and cut one by one, for any order.
std::size_t FormatDigits(char* out, double value, std::size_t row, double order, bool round) {
    const Row& r = ROWS[row];
    const bool negative = value < 0.0;
    const double magnitude = std::fabs(value);
    const int shown = round ? 0 : 2;
    int kept = DecimalsOf(order);

    Decimal d;
    if (kept < 0) {
        // An unusual order: keep the plain formula and show what it gives.
        double x = std::trunc(magnitude / r.divisor * order) / order;
        d = ShortestDecimal(x);
        kept = 17;
    } else if (r.power >= 0) {
        d = ShortestDecimal(magnitude);
        d.exponent -= r.power;
    } else {
        d = ShortestDecimal(magnitude / r.divisor);
    }
    if (magnitude == 0.0) d.count = 0;

    // Fixed digits from 10^top down to 10^-kept, one extra slot in front for a rounding carry.
    const int top = d.exponent > 0 ? d.exponent : 0;
    char fixed[MAX_TEXT + 32];
    int n = 0;
    fixed[n++] = '0';
    for (int p = top; p >= -kept; --p) {
        int index = d.exponent - p;
        fixed[n++] = (index >= 0 && index < d.count) ? d.digits[index] : '0';
    }
    // fixed[1 + (top - p)] holds the digit of 10^p.
    int end = n; // one past the digit of 10^-kept
    if (shown < kept) {
        int roundIndex = 1 + top + shown + 1; // digit of 10^-(shown+1)
        end = roundIndex;
        if (fixed[roundIndex] >= '5') {
            int i = roundIndex - 1;
            while (fixed[i] == '9') fixed[i--] = '0';
            ++fixed[i];
        }
    }
    const int pointIndex = 1 + top + 1; // first fractional digit
    int start = fixed[0] == '0' ? 1 : 0;

    bool allZero = true;
    for (int i = start; i < end; ++i) allZero = allZero && fixed[i] == '0';

    std::size_t len = 0;
    if (negative && !allZero) out[len++] = '-';
    for (int i = start; i < pointIndex && i < end; ++i) out[len++] = fixed[i];
    if (shown > 0) {
        out[len++] = '.';
        for (int k = 0; k < shown; ++k) {
            int i = pointIndex + k;
            out[len++] = i < end ? fixed[i] : '0';
        }
    }
    for (const char* s = r.suffix; *s; ++s) out[len++] = *s;
    return len;
}

// 10^0 .. 10^90 as the nearest doubles (exact up to 10^22).
constexpr std::size_t POWERS_COUNT = 91;
constexpr double POWERS[POWERS_COUNT] = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
    1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22, 1e23, 1e24, 1e25, 1e26, 1e27, 1e28, 1e29, 1e30, 1e31,
    1e32, 1e33, 1e34, 1e35, 1e36, 1e37, 1e38, 1e39, 1e40, 1e41, 1e42, 1e43, 1e44, 1e45, 1e46, 1e47,
    1e48, 1e49, 1e50, 1e51, 1e52, 1e53, 1e54, 1e55, 1e56, 1e57, 1e58, 1e59, 1e60, 1e61, 1e62, 1e63,
    1e64, 1e65, 1e66, 1e67, 1e68, 1e69, 1e70, 1e71, 1e72, 1e73, 1e74, 1e75, 1e76, 1e77, 1e78, 1e79,
    1e80, 1e81, 1e82, 1e83, 1e84, 1e85, 1e86, 1e87, 1e88, 1e89, 1e90};
// 10^-s for s = -2 .. 90 as the nearest doubles (exact for s <= 0), at index s + 2.
constexpr double SCALES[] = {
    1e2,   1e1,   1e0,   1e-1,  1e-2,  1e-3,  1e-4,  1e-5,  1e-6,  1e-7,  1e-8,  1e-9,
    1e-10, 1e-11, 1e-12, 1e-13, 1e-14, 1e-15, 1e-16, 1e-17, 1e-18, 1e-19, 1e-20, 1e-21,
    1e-22, 1e-23, 1e-24, 1e-25, 1e-26, 1e-27, 1e-28, 1e-29, 1e-30, 1e-31, 1e-32, 1e-33,
    1e-34, 1e-35, 1e-36, 1e-37, 1e-38, 1e-39, 1e-40, 1e-41, 1e-42, 1e-43, 1e-44, 1e-45,
    1e-46, 1e-47, 1e-48, 1e-49, 1e-50, 1e-51, 1e-52, 1e-53, 1e-54, 1e-55, 1e-56, 1e-57,
    1e-58, 1e-59, 1e-60, 1e-61, 1e-62, 1e-63, 1e-64, 1e-65, 1e-66, 1e-67, 1e-68, 1e-69,
    1e-70, 1e-71, 1e-72, 1e-73, 1e-74, 1e-75, 1e-76, 1e-77, 1e-78, 1e-79, 1e-80, 1e-81,
    1e-82, 1e-83, 1e-84, 1e-85, 1e-86, 1e-87, 1e-88, 1e-89, 1e-90};

// The row of each decade: ROW_OF_DECADE[d] holds values in [10^d, 10^(d+1)) except those at or
// above the next row's lower bound (the single-precision bounds sit just below 10^n).
constexpr std::array<std::uint8_t, 91> ROW_OF_DECADE = [] {
    std::array<std::uint8_t, 91> rows{};
    for (std::size_t d = 0; d < rows.size(); ++d) {
        std::size_t row = 0;
        for (std::size_t i = 1; i < ROWS.size(); ++i)
            if (POWERS[d] >= ROWS[i].lower) row = i;
        rows[d] = static_cast<std::uint8_t>(row);
    }
    return rows;
}();

// The row of a value below UPPER: the last whose lower bound it reaches. The decade comes from
// the binary exponent and one comparison; no search over the rows.
std::size_t RowOf(double value) {
    if (!(value >= 1000.0)) return 0; // small, negative and zero values
    // value in [2^e, 2^(e+1)); floor(log10(2^e)) is its decade or one below it.
    const auto e = static_cast<int>((std::bit_cast<std::uint64_t>(value) >> 52) & 0x7ff) - 1023;
    auto decade = static_cast<std::size_t>((e * 78913) >> 18);
    decade += decade + 1 < POWERS_COUNT && value >= POWERS[decade + 1];
    std::size_t row = ROW_OF_DECADE[decade];
    row += row + 1 < ROWS.size() && value >= ROWS[row + 1].lower;
    return row;
}

// floor(D / 10^s) where D is the shortest round-trip decimal of v > 0, without producing D.
// D lies within half an ulp of v, so when t = v / 10^s is not within a few ulps of a whole
// number, floor(t) is also floor(D / 10^s). Near a whole number it only decides when v is that
// grid point exactly (then D = v: a decimal of at most 15 digits is the shortest of its double).
// Returns false when it cannot decide; the digit path then does the work.
bool GridFloor(double v, int s, std::uint64_t& q) {
    // The scale is rounded (1 ulp), the product too (half an ulp), D is half an ulp from v.
    const double t = v * SCALES[s + 2];
    if (!(t < 1099511627776.0)) return false; // 2^40: whole numbers and margins stay exact
    q = static_cast<std::uint64_t>(t);        // truncation is floor for t >= 0
    const double frac = t - static_cast<double>(q);
    const double margin = t * 0x1p-49;
    if (frac > margin && frac < 1.0 - margin) return true;
    // On a grid point only when v is one exactly.
    const std::uint64_t k = frac < 0.5 ? q : q + 1;
    const double kd = static_cast<double>(k);
    if (s < 0) {
        if (t != kd || std::fma(v, SCALES[s + 2], -t) != 0.0) return false;
    } else if (s <= 22) {
        if (std::fma(kd, POWERS[s], -v) != 0.0) return false;
    } else {
        return false;
    }
    q = k;
    return true;
}

constexpr char DIGIT_PAIRS[] =
    "00010203040506070809101112131415161718192021222324252627282930313233"
    "34353637383940414243444546474849505152535455565758596061626364656667"
    "6869707172737475767778798081828384858687888990919293949596979899";

// Decimal digits of n (< 2^40) without leading zeros; "0" for 0.
std::size_t WriteInteger(char* out, std::uint64_t n) {
    std::size_t len = 1;
    for (std::uint64_t bound = 10; len < 13 && n >= bound; bound *= 10) ++len;
    char* p = out + len;
    while (n >= 100) {
        const auto pair = static_cast<std::size_t>(n % 100) * 2;
        n /= 100;
        *--p = DIGIT_PAIRS[pair + 1];
        *--p = DIGIT_PAIRS[pair];
    }
    if (n >= 10) {
        const auto pair = static_cast<std::size_t>(n) * 2;
        *--p = DIGIT_PAIRS[pair + 1];
        *--p = DIGIT_PAIRS[pair];
    } else {
        *--p = static_cast<char>('0' + n);
    }
    return len;
}

// Order 100, the one every label uses: the same text as the digit path from whole-number
// arithmetic. Returns 0 when the value needs the digit path. Texts of up to four integer digits
// are laid out in a fixed frame and copied whole, so `out` must hold 16 characters.
[[gnu::always_inline]] inline std::size_t FormatFast(char* out, double value, std::size_t row,
                                                     bool round) {
    const Row& r = ROWS[row];
    const bool negative = value < 0.0;
    const bool rounded = r.power < 0; // the quotient's digits, not the value's
    const double v = std::fabs(value) / (rounded ? r.divisor : 1.0);
    const int s = (rounded ? 0 : r.power) - (round ? 1 : 2);
    std::uint64_t n = 0;
    if (v != 0.0 && !GridFloor(v, s, n)) return 0;
    if (round) n = (n + 5) / 10; // the tenths digit decides, halves away from zero
    const std::uint64_t whole = round ? n : n / 100;
    const std::size_t suffixLength = SUFFIX_LENGTH[row];
    if (whole < 10000) {
        // frame[1..4]: four digits with leading zeros, then ".dd" unless rounding, then suffix.
        char frame[32];
        const auto high = static_cast<std::size_t>(whole / 100) * 2;
        const auto low = static_cast<std::size_t>(whole % 100) * 2;
        frame[1] = DIGIT_PAIRS[high];
        frame[2] = DIGIT_PAIRS[high + 1];
        frame[3] = DIGIT_PAIRS[low];
        frame[4] = DIGIT_PAIRS[low + 1];
        std::size_t end = 5;
        if (!round) {
            const auto cents = static_cast<std::size_t>(n % 100) * 2;
            frame[5] = '.';
            frame[6] = DIGIT_PAIRS[cents];
            frame[7] = DIGIT_PAIRS[cents + 1];
            end = 8;
        }
        frame[end] = r.suffix[0];
        frame[end + 1] = r.suffix[1];
        const std::size_t zeros = 3 - (whole >= 10) - (whole >= 100) - (whole >= 1000);
        frame[zeros] = '-'; // just before the first digit shown; a skipped zero otherwise
        const std::size_t start = 1 + zeros - (negative && n != 0);
        std::memcpy(out, frame + start, 16);
        return end + suffixLength - start;
    }
    std::size_t len = 0;
    if (negative) out[len++] = '-';
    len += WriteInteger(out + len, whole);
    if (!round) {
        const auto cents = static_cast<std::size_t>(n % 100) * 2;
        out[len++] = '.';
        out[len++] = DIGIT_PAIRS[cents];
        out[len++] = DIGIT_PAIRS[cents + 1];
    }
    for (std::size_t i = 0; i < suffixLength; ++i) out[len++] = r.suffix[i];
    return len;
}

// `out` holds MAX_TEXT characters; any of them may be written.
std::size_t FormatCore(char* out, double value, double order, bool round) {
    if (!(value < UPPER) || !(value > -UPPER)) return 0; // NaN, infinities, huge negatives
    const std::size_t row = RowOf(value);
    if (order == 100.0) {
        if (std::size_t len = FormatFast(out, value, row, round)) return len;
    }
    return FormatDigits(out, value, row, order, round);
}

} // namespace

std::size_t FormatDoubleTo(char* out, std::size_t cap, double value, double order, bool round) {
    if (cap >= MAX_TEXT) return FormatCore(out, value, order, round);
    char text[MAX_TEXT + 32];
    std::size_t len = FormatCore(text, value, order, round);
    if (len <= cap && len > 0) std::memcpy(out, text, len);
    return len;
}

std::size_t FormatDoubleDigitsTo(char* out, std::size_t cap, double value, double order,
                                 bool round) {
    if (!(value < UPPER) || !(value > -UPPER)) return 0;
    char text[MAX_TEXT + 32];
    std::size_t len = FormatDigits(text, value, RowOf(value), order, round);
    if (len <= cap && len > 0) std::memcpy(out, text, len);
    return len;
}

namespace {
// One named result on every path, so it is built in the caller's slot: a second object would
// be moved out with a length-dependent copy call for every short text.
std::string ToString(double value, double order, bool round) {
    char text[MAX_TEXT + 32];
    const std::size_t len = FormatCore(text, value, order, round);
    std::string out;
    if (len > 15) {
        out.assign(text, len);
    } else {
        // Fixed-size copies into the string's own (short-string) buffer, then the length.
        out.resize(15);
        std::memcpy(out.data(), text, 15);
        out.resize(len);
    }
    return out;
}
} // namespace

std::string FormatDouble(double value, double order) {
    return ToString(value, order, false);
}

std::string FormatDoubleRound(double value, double order) {
    return ToString(value, order, true);
}

double FormatPrice(double value) {
    double v = std::floor(value);
    if (v > 1000.0) return v - std::fmod(v, 10.0);
    return v > 1.0 ? v : 1.0;
}

} // namespace DoubleConverter

namespace DoubleExtensions {
double Clamp(double baseValue, double min, double max) {
    if (baseValue > max) return max;
    if (baseValue < min) return min;
    return baseValue;
}
} // namespace DoubleExtensions

namespace Mathd {
double Clamp(double value, double min, double max) {
    if (value > max) return max;
    if (value < min) return min;
    return value;
}
} // namespace Mathd

// Money text. The digits come from the shortest round-trip decimal of the value (or of
// value / divisor for the single-precision bounds), so 1150 reads "1.15k" and not the
// "1.14k" that truncating a binary quotient would give.
#include "core/DoubleConverter.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

namespace DoubleConverter {

namespace {

struct Row {
    double lower;
    double divisor;
    int power; // divisor = 10^power exactly; -1 when the divisor is a rounded float
    const char* suffix;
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

std::size_t FormatCore(char* out, double value, double order, bool round) {
    if (!(value < UPPER) || !(value > -UPPER)) return 0; // NaN, infinities, huge negatives
    std::size_t row = 0;
    for (std::size_t i = ROWS.size(); i-- > 1;) {
        if (value >= ROWS[i].lower) {
            row = i;
            break;
        }
    }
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

} // namespace

std::size_t FormatDoubleTo(char* out, std::size_t cap, double value, double order, bool round) {
    char text[MAX_TEXT + 32];
    std::size_t len = FormatCore(text, value, order, round);
    if (len <= cap && len > 0) std::memcpy(out, text, len);
    return len;
}

std::string FormatDouble(double value, double order) {
    char text[MAX_TEXT + 32];
    return std::string(text, FormatCore(text, value, order, false));
}

std::string FormatDoubleRound(double value, double order) {
    char text[MAX_TEXT + 32];
    return std::string(text, FormatCore(text, value, order, true));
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

// Money as short text: two decimals and a magnitude suffix ("1.15k", "2.67m", "1.00aa"), plus
// the price rounding and clamp helpers every money label uses.
#pragma once

#include <cstddef>
#include <string>

namespace DoubleConverter {

// Longest text FormatDoubleTo can produce ("-" + 91 digits + ".00").
inline constexpr std::size_t MAX_TEXT = 96;

// Writes the text of `value` into `out` without allocating and returns its length (no
// terminator). When `cap` is too small nothing is written and the needed length is returned.
// With `cap` >= MAX_TEXT the characters after the text may be overwritten too.
// Values that have no text (NaN, infinities, |value| >= 1e91) give length 0.
// `round`: whole numbers (halves away from zero) instead of two decimals.
std::size_t FormatDoubleTo(char* out, std::size_t cap, double value, double order, bool round);

// The same text by the general path that moves the shortest decimal's digits one by one; order
// 100 normally takes a whole-number shortcut that must agree with it digit for digit.
std::size_t FormatDoubleDigitsTo(char* out, std::size_t cap, double value, double order,
                                 bool round);

std::string FormatDouble(double value, double order);
std::string FormatDoubleRound(double value, double order);
double FormatPrice(double value);

} // namespace DoubleConverter

namespace DoubleExtensions {
double Clamp(double baseValue, double min, double max);
}

namespace Mathd {
double Clamp(double value, double min, double max);
}

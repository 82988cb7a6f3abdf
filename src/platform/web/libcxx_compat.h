// Force-included into every file of the browser build (and only there): the few C++20 library
// pieces that emscripten's libc++ 13 lacks and the game uses, so the shared sources keep their
// native code paths unchanged. Shortest round-trip double and float text comes from fmt's
// Dragonbox digits laid out exactly as std::to_chars lays them out (fixed or scientific,
// whichever is shorter, fixed on a tie), so a save or preference written in the browser has
// the same bytes as one written by the desktop game; parsing is strtod under the "C" locale the
// browser build never leaves, held to from_chars' rules (no leading space, no '+', no hex).
#pragma once

#include <version>

#if !defined(__cpp_lib_bit_cast)
namespace std {
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
} // namespace std
#endif

#if !defined(__cpp_lib_smart_ptr_for_overwrite)
#include <memory>
#include <type_traits>
namespace std {
template <class T>
requires is_unbounded_array_v<T> unique_ptr<T> make_unique_for_overwrite(size_t n) {
    return unique_ptr<T>(new remove_extent_t<T>[n]);
}
template <class T>
requires(!is_array_v<T>) unique_ptr<T> make_unique_for_overwrite() {
    return unique_ptr<T>(new T);
}
} // namespace std
#endif

#include <fmt/format.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <type_traits>

namespace quavelo_compat {

template <class T>
std::to_chars_result FloatToChars(char* first, char* last, T value, bool scientificOnly) {
    char buffer[64];
    std::size_t n = 0;
    auto put = [&](char c) { buffer[n++] = c; };
    if (std::signbit(value) && !std::isnan(value)) put('-');
    if (std::isnan(value)) {
        for (char c : {'n', 'a', 'n'}) put(c);
    } else if (std::isinf(value)) {
        for (char c : {'i', 'n', 'f'}) put(c);
    } else {
        char digits[24] = {}; // zeroed: the compiler cannot see that every path writes digits[0]
        int count = 0;
        int exponent = 0; // value = digits × 10^exponent
        if (value == 0) {
            digits[count++] = '0';
        } else {
            auto d = fmt::detail::dragonbox::to_decimal(std::fabs(value));
            auto significand = d.significand;
            char reversed[24];
            int r = 0;
            while (significand > 0) {
                reversed[r++] = static_cast<char>('0' + significand % 10);
                significand /= 10;
            }
            while (r > 0) digits[count++] = reversed[--r];
            exponent = d.exponent;
            while (count > 1 && digits[count - 1] == '0') {
                --count;
                ++exponent;
            }
        }
        char fixed[400];
        std::size_t fixedLen = 0;
        if (exponent > 0 && count + exponent <= 24) {
            // A whole number with trailing zeros: of the equally short texts the library picks
            // the one nearest the value, its exact digits (they differ above 2^53).
            const auto exact = fmt::format_to_n(fixed, sizeof fixed, "{:.0f}", std::fabs(value));
            fixedLen = exact.size;
        } else if (exponent >= 0) {
            for (int i = 0; i < count; ++i) fixed[fixedLen++] = digits[i];
            for (int i = 0; i < exponent && fixedLen < sizeof fixed; ++i) fixed[fixedLen++] = '0';
        } else if (-exponent < count) {
            for (int i = 0; i < count; ++i) {
                if (i == count + exponent) fixed[fixedLen++] = '.';
                fixed[fixedLen++] = digits[i];
            }
        } else {
            fixed[fixedLen++] = '0';
            fixed[fixedLen++] = '.';
            for (int i = 0; i < -exponent - count && fixedLen < sizeof fixed; ++i)
                fixed[fixedLen++] = '0';
            for (int i = 0; i < count; ++i) fixed[fixedLen++] = digits[i];
        }
        char sci[40];
        std::size_t sciLen = 0;
        sci[sciLen++] = digits[0];
        if (count > 1) {
            sci[sciLen++] = '.';
            for (int i = 1; i < count; ++i) sci[sciLen++] = digits[i];
        }
        const int e10 = value == 0 ? 0 : exponent + count - 1;
        sci[sciLen++] = 'e';
        sci[sciLen++] = e10 < 0 ? '-' : '+';
        const int magnitude = e10 < 0 ? -e10 : e10;
        if (magnitude >= 100) sci[sciLen++] = static_cast<char>('0' + magnitude / 100);
        sci[sciLen++] = static_cast<char>('0' + magnitude / 10 % 10);
        sci[sciLen++] = static_cast<char>('0' + magnitude % 10);
        const bool useFixed = !scientificOnly && fixedLen <= sciLen;
        const char* text = useFixed ? fixed : sci;
        const std::size_t len = useFixed ? fixedLen : sciLen;
        if (n + len > sizeof buffer) {
            // Only a fixed form of a huge value gets here, and then scientific is shorter.
            return {last, std::errc::value_too_large};
        }
        std::memcpy(buffer + n, text, len);
        n += len;
    }
    if (static_cast<std::size_t>(last - first) < n) return {last, std::errc::value_too_large};
    std::memcpy(first, buffer, n);
    return {first + n, std::errc{}};
}

template <class T>
std::from_chars_result FloatFromChars(const char* first, const char* last, T& value) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    if (p == last || !(std::isdigit(static_cast<unsigned char>(*p)) || *p == '.' || *p == 'i' ||
                       *p == 'I' || *p == 'n' || *p == 'N'))
        return {first, std::errc::invalid_argument};
    std::string text(first, last);
    // strtod would read "0x.." as hexadecimal; from_chars reads the "0" and stops.
    const std::size_t zero = static_cast<std::size_t>(p - first);
    if (text.size() > zero + 1 && text[zero] == '0' &&
        (text[zero + 1] == 'x' || text[zero + 1] == 'X'))
        text.resize(zero + 1);
    errno = 0;
    char* end = nullptr;
    T parsed;
    if constexpr (std::is_same_v<T, float>) {
        parsed = std::strtof(text.c_str(), &end);
    } else {
        parsed = std::strtod(text.c_str(), &end);
    }
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    // strtod reports a subnormal result as a range error too; from_chars takes it.
    if (errno == ERANGE && (parsed == 0 || std::isinf(parsed)))
        return {stop, std::errc::result_out_of_range};
    value = parsed;
    return {stop, std::errc{}};
}

} // namespace quavelo_compat

// Only where the library lacks them: elsewhere the functions above are compiled for the tests
// that hold them to the library's own.
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
namespace std {
inline to_chars_result to_chars(char* first, char* last, double value) {
    return quavelo_compat::FloatToChars(first, last, value, false);
}
inline to_chars_result to_chars(char* first, char* last, float value) {
    return quavelo_compat::FloatToChars(first, last, value, false);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format) {
    return quavelo_compat::FloatToChars(first, last, value, format == chars_format::scientific);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
    return quavelo_compat::FloatFromChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general) {
    return quavelo_compat::FloatFromChars(first, last, value);
}
} // namespace std
#endif

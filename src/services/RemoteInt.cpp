// Strict 32-bit integer parsing of remote values.
#include "services/RemoteInt.h"

#include <charconv>

namespace Quavelo {

// Trims blanks, drops one leading plus, and lets from_chars parse the rest, accepting the result
// only if the whole text was used.
std::optional<int> ParseRemoteInt(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    // from_chars takes "-" but not "+".
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // Without this check "+-5" would be read as -5.
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "12abc" parses as 12 but stops at the 'a', so the end must be checked too; 2147483648 fails
    // through ec as out of range.
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

} // namespace Quavelo

// How remote-configuration texts become integers: optional surrounding ASCII blanks, an optional
// sign and ASCII digits, within the 32-bit range. "12abc", "1.0" and "" are not numbers.
#pragma once

#include <optional>
#include <string_view>

namespace Quavelo {

std::optional<int> ParseRemoteInt(std::string_view text);

} // namespace Quavelo

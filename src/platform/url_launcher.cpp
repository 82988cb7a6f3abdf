// URL filtering for the system browser and the installed launcher.
#include "platform/url_launcher.h"

#include <cctype>

namespace platform {
namespace {
UrlLauncher gLauncher = nullptr;

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}
} // namespace

bool IsBrowserUrl(std::string_view url) {
    std::size_t rest = 0;
    if (StartsWithNoCase(url, "https://")) {
        rest = 8;
    } else if (StartsWithNoCase(url, "http://")) {
        rest = 7;
    } else {
        return false;
    }
    for (const char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F) return false;
    }
    // The host ends at the first path, query or fragment separator and must not be empty.
    const std::size_t hostEnd = url.find_first_of("/?#", rest);
    return (hostEnd == std::string_view::npos ? url.size() : hostEnd) > rest;
}

void SetUrlLauncher(UrlLauncher launcher) {
    gLauncher = launcher;
}

UrlLauncher GetUrlLauncher() {
    return gLauncher;
}

} // namespace platform

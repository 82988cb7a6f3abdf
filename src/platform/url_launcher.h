// Which URLs the game may hand to the system browser, and the seam through which a windowed
// build launches them. Without a launcher (headless runs, screenshots, tests) an accepted URL is
// only logged and recorded by Application::OpenURL.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// http or https (scheme in any case), "://", a non-empty host, and no whitespace or control
// characters anywhere: nothing else is a web page, and nothing else reaches an outside program.
bool IsBrowserUrl(std::string_view url);

using UrlLauncher = void (*)(const std::string& url);

// Installed by a windowed backend while it is open; null removes it.
void SetUrlLauncher(UrlLauncher launcher);
UrlLauncher GetUrlLauncher();

} // namespace platform

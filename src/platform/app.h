// Application-wide facts and requests: the version string, the persistent data folder, focus,
// quit and opening a URL (a stand-in that records the request and launches nothing headless).
#pragma once

#include <string>
#include <vector>

namespace platform {

class Application {
public:
    // The CMake project version ("0.1.0").
    static const std::string& version();

    // Folder of preferences and save files. Set once at start-up from --data-dir or the XDG
    // default; tests point it at a temporary folder.
    static const std::string& persistentDataPath();
    static void SetPersistentDataPath(std::string path);

    static bool isFocused();
    static void SetFocused(bool focused);

    // Asks the engine to end the run after the current frame.
    static void Quit();
    static bool IsQuitRequested();
    static void ClearQuitRequest();

    // Only http(s) URLs are accepted (platform/url_launcher.h); they are logged, recorded for
    // tests and handed to the launcher a windowed backend installs. An empty URL opens nothing.
    static void OpenURL(const std::string& url);
    static const std::vector<std::string>& OpenedURLs();
    static void ClearOpenedURLs();
};

} // namespace platform

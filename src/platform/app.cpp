// Process-wide application state behind platform::Application.
#include "platform/app.h"

#include "platform/log.h"
#include "platform/url_launcher.h"

namespace platform {
namespace {
std::string gDataPath = ".";
bool gFocused = true;
bool gQuit = false;
std::vector<std::string> gUrls;
} // namespace

// The static string lives for the whole run, so callers may keep the reference.
const std::string& Application::version() {
    static const std::string v = QUAVELO_VERSION;
    return v;
}

const std::string& Application::persistentDataPath() {
    return gDataPath;
}
void Application::SetPersistentDataPath(std::string path) {
    gDataPath = std::move(path);
}

bool Application::isFocused() {
    return gFocused;
}
void Application::SetFocused(bool focused) {
    gFocused = focused;
}

// Only raises a flag, which stays up until ClearQuitRequest; the code that runs the frames has to
// ask IsQuitRequested.
void Application::Quit() {
    gQuit = true;
}
bool Application::IsQuitRequested() {
    return gQuit;
}
void Application::ClearQuitRequest() {
    gQuit = false;
}

// Empty and refused URLs return early, so they are neither recorded nor launched.
void Application::OpenURL(const std::string& url) {
    if (url.empty()) {
        Log::Warning("app", "open url: the URL is empty; nothing opened");
        return;
    }
    if (!IsBrowserUrl(url)) {
        Log::Errorf("app", "refused to open non-http(s) URL \"{}\"", url);
        return;
    }
    Log::Infof("app", "open url {}", url);
    // Recorded before the launcher is looked up, so OpenedURLs lists the request even when no
    // launcher is installed.
    gUrls.push_back(url);
    if (UrlLauncher launch = GetUrlLauncher()) launch(url);
}

const std::vector<std::string>& Application::OpenedURLs() {
    return gUrls;
}

void Application::ClearOpenedURLs() {
    gUrls.clear();
}

} // namespace platform

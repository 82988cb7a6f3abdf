// The web-page filter and Application::OpenURL's hand-over to an installed launcher.
#include "platform/url_launcher.h"

#include "platform/app.h"
#include "platform/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Tests the URL filter first on its own, as a table of texts and verdicts, and then through
// Application::OpenURL. An accepted URL is added to OpenedURLs() and passed to the launcher if one
// is installed; a refused one does neither and is logged. The launcher and the list of opened URLs
// outlive a single test, so LauncherScope installs and removes the recorder, and the tests compare
// the list with its earlier size.
TEST(UrlLauncher, AcceptsOnlyWebPagesWithAHost) {
    struct Case {
        const char* url;
        bool accepted;
    };
    // The scheme is matched without regard to case and a host must follow the two slashes. An
    // escaped %20 passes, while a raw space, tab, newline or 0x7f is refused wherever it stands.
    const Case cases[] = {
        {"https://quavelo.example.org/privacy", true},
        {"http://example.org", true},
        {"HTTPS://Example.org/Privacy?lang=en#top", true},
        {"https://example.org/?a=1&b=$(touch%20x);c", true}, // sub-delims are ordinary URL text
        {"", false},
        {"https://", false},
        {"https:///privacy", false},
        {"https://?q", false},
        {"http:/example.org", false},
        {"ftp://example.org/file", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:team@example.org", false},
        {"--help", false},
        {" https://example.org", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--new-window", false},
        {"https://example.org/\t", false},
        {"https://example.org/\x7f", false},
        {"httpsx://example.org", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::IsBrowserUrl(c.url), c.accepted) << '"' << c.url << '"';
    }
}

// Global because RecordLaunch is a plain function with no object to keep its calls in.
std::vector<std::string> gLaunched;
void RecordLaunch(const std::string& url) {
    gLaunched.push_back(url);
}

// Clearing comes before installing, so a test sees just its own launches. The destructor also runs
// when an ASSERT leaves the test early, so the recorder does not stay installed for the next one.
struct LauncherScope {
    LauncherScope() {
        gLaunched.clear();
        platform::SetUrlLauncher(&RecordLaunch);
    }
    ~LauncherScope() { platform::SetUrlLauncher(nullptr); }
};

TEST(UrlLauncher, OpenUrlHandsOnlyAcceptedUrlsToTheLauncher) {
    LauncherScope scope;
    platform::LogCapture log;
    const std::size_t before = platform::Application::OpenedURLs().size();
    platform::Application::OpenURL("https://quavelo.example.org/privacy");
    platform::Application::OpenURL("file:///etc/passwd");
    platform::Application::OpenURL("https://example.org/a b");
    EXPECT_EQ(gLaunched, std::vector<std::string>{"https://quavelo.example.org/privacy"});
    // Fatal on purpose: back() on an empty list would be undefined.
    ASSERT_EQ(platform::Application::OpenedURLs().size(), before + 1);
    EXPECT_EQ(platform::Application::OpenedURLs().back(), "https://quavelo.example.org/privacy");
    EXPECT_TRUE(log.Contains("file:///etc/passwd"));
}

TEST(UrlLauncher, EmptyUrlIsLoggedAndOpensNothing) {
    LauncherScope scope;
    platform::LogCapture log;
    const std::size_t before = platform::Application::OpenedURLs().size();
    platform::Application::OpenURL("");
    EXPECT_TRUE(gLaunched.empty());
    EXPECT_EQ(platform::Application::OpenedURLs().size(), before);
    EXPECT_TRUE(log.Contains("empty"));
}

TEST(UrlLauncher, WithoutALauncherAUrlIsOnlyRecorded) {
    // Set explicitly, so the test does not depend on what ran before it.
    platform::SetUrlLauncher(nullptr);
    gLaunched.clear();
    const std::size_t before = platform::Application::OpenedURLs().size();
    platform::Application::OpenURL("https://example.org");
    EXPECT_TRUE(gLaunched.empty());
    ASSERT_EQ(platform::Application::OpenedURLs().size(), before + 1);
    EXPECT_EQ(platform::Application::OpenedURLs().back(), "https://example.org");
}

} // namespace

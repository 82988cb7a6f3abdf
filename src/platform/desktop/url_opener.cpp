// Spawning the system's URL opener and reaping it later, so no zombie stays behind and the frame
// never waits for the browser.
#include "platform/desktop/url_opener.h"

#include "platform/log.h"
#include "platform/url_launcher.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace platform::desktop {
namespace {
// Openers still running; a slot is 0 when free. A player does not open pages faster than this.
std::array<pid_t, 8> gChildren{};
} // namespace

void ReapUrlOpeners(bool wait) {
    for (pid_t& child : gChildren) {
        if (child <= 0) continue;
        int status = 0;
        const pid_t done = waitpid(child, &status, wait ? 0 : WNOHANG);
        if (done == child || (done < 0 && errno == ECHILD)) child = 0;
    }
}

Result SpawnUrlOpener(const char* program, const std::string& url, pid_t* pid) {
    if (!IsBrowserUrl(url)) return Result::Fail(fmt::format("not an http(s) URL: \"{}\"", url));
    ReapUrlOpeners(false);
    pid_t* slot = nullptr;
    for (pid_t& child : gChildren) {
        if (child == 0) {
            slot = &child;
            break;
        }
    }
    if (slot == nullptr) return Result::Fail("too many URL openers still running");
    std::string programArg = program;
    std::string urlArg = url;
    char* argv[] = {programArg.data(), urlArg.data(), nullptr};
    pid_t child = 0;
    if (const int err = posix_spawnp(&child, program, nullptr, nullptr, argv, environ); err != 0) {
        return Result::Fail(fmt::format("cannot start {}: {}", program, std::strerror(err)));
    }
    *slot = child;
    if (pid != nullptr) *pid = child;
    return Result::Ok();
}

void OpenUrlWithXdgOpen(const std::string& url) {
    if (Result r = SpawnUrlOpener("xdg-open", url); !r) {
        Log::Errorf("app", "open url {}: {}", url, r.error());
    }
}

} // namespace platform::desktop

// Opens web pages on the desktop: `xdg-open URL` started with an argument vector through
// posix_spawnp, never through a shell, so nothing in a URL is ever interpreted as a command.
#pragma once

#include "platform/result.h"

#include <string>
#include <sys/types.h>

namespace platform::desktop {

// Starts `program` (looked up on PATH) with the single argument `url` and does not wait for it;
// the child is reaped by later calls and by ReapUrlOpeners(). Refuses what IsBrowserUrl refuses.
Result SpawnUrlOpener(const char* program, const std::string& url, pid_t* pid = nullptr);

// The launcher the SDL backend installs while its window is open.
void OpenUrlWithXdgOpen(const std::string& url);

// Collects openers that have exited; with `wait`, waits for every one still running.
void ReapUrlOpeners(bool wait);

} // namespace platform::desktop

// Entry points of the `quavelo` binary: the game run and the tool subcommands. Each Add*Commands
// attaches its subcommands to the root parser; when one of them is chosen its callback runs and
// stores the process exit code (0 success, 1 runtime error, 2 usage error).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace Quavelo {

struct GameRunOptions {
    bool headless = false;
    std::int64_t frames = 0;
    std::optional<std::string> dataDir;
    std::optional<std::string> contentDir;
    std::optional<std::uint64_t> seed;
    int osApiLevel = 34;
    std::optional<std::string> now; // ISO 8601 start of the wall clock
    std::optional<std::string> screenshot;
    bool worldMap = false; // --world-map: open the world map on the first frame after start-up
    // --passage ID: move to that passage of the shown continent on the first frame after start-up
    std::string passage;
    // --traffic-report: after the summary, one traffic line per passage with path vehicles
    bool trafficReport = false;
    std::optional<std::string> device;   // --device WxH, the simulated phone screen
    std::optional<std::string> safeArea; // --safe-area TOP,BOTTOM in device pixels
    std::optional<std::string> size;     // --size WxH, the window (screenshots: the image)
    bool framesGiven = false;
    std::optional<std::string> script;       // --script FILE: scripted pointer input (JSON steps)
    bool dev = false;                        // --dev: development run (the debug panel is offered)
    bool skipTutorials = false;              // --skip-tutorials: every tutorial marked completed
    std::optional<std::int64_t> killAtFrame; // --kill-at-frame N: SIGKILL at the start of frame N
    std::optional<std::string> ledger;    // --ledger FILE: one JSON line per priced item and credit
    std::optional<std::string> consent;   // --consent accept|decline|ask
    std::optional<std::string> analytics; // --analytics FILE (default <data-dir>/analytics.jsonl)
    std::optional<std::string> remoteConfig; // --remote-config FILE
};

// Plays the game (window or headless) and returns the process exit code.
int RunGame(const GameRunOptions& options);

// The checks `content check` runs beyond the content loader's, shared with the game's start so
// both refuse the same folders: the sound cue book. Prints "error: ..." lines; false on a fault.
bool CheckCueBook(const std::string& dir);

void AddSaveCommands(CLI::App& app, int& exitCode);
void AddContentCommands(CLI::App& app, int& exitCode);
void AddSimCommand(CLI::App& app, int& exitCode);
void AddAudioCommands(CLI::App& app, int& exitCode);

} // namespace Quavelo

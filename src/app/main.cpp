// The `quavelo` binary: parses the command line and hands over to the game run or to one of the
// tool subcommands. Exit codes: 0 success, 1 runtime error, 2 usage error.
#include "app/Commands.h"

#include <CLI/CLI.hpp>
#ifdef QUAVELO_HAVE_DESKTOP
#include "platform/desktop/desktop.h"
#endif
#ifdef QUAVELO_HAVE_WEB
#include "platform/web/web.h"
#endif

#include <cstdio>

int main(int argc, char** argv) {
    CLI::App app{"Quavelo: an idle transport-tycoon game"};
    app.set_version_flag("--version", QUAVELO_VERSION);

    // Some options write straight into this struct. Those that must tell "not given" from a value
    // go into the locals below and are copied after the parse.
    Quavelo::GameRunOptions options;
    std::string dataDir, contentDir, now, screenshot, device, safeArea, size;
    std::uint64_t seed = 0;
    app.add_flag("--headless", options.headless, "Run without a window on a fixed time step");
    // The pointer is kept so that framesGiven can tell an explicit `--frames 0` from no option at
    // all.
    auto* framesOpt =
        app.add_option("--frames", options.frames, "Frames to run after the game has started");
    // The cast comes before the shift because 1 << 40 does not fit a 32-bit int. Values outside 0
    // to 1099511627776 are parse errors.
    framesOpt->check(CLI::Range(static_cast<std::int64_t>(0), static_cast<std::int64_t>(1) << 40));
    auto* dataOpt = app.add_option("--data-dir", dataDir, "Folder of preferences and save files");
    auto* contentOpt = app.add_option("--content-dir", contentDir, "Folder of authored content");
    auto* seedOpt = app.add_option("--seed", seed, "Seed of the random stream");
    app.add_option("--os-api-level", options.osApiLevel, "Reported OS API level (stand-in)")
        ->check(CLI::Range(1, 1000));
    auto* nowOpt = app.add_option("--now", now, "Start the wall clock at this ISO 8601 date-time");
    auto* shotOpt = app.add_option("--screenshot", screenshot, "Render offscreen and write a PNG");
    app.add_flag("--world-map", options.worldMap,
                 "Press the world-map button on the first frame after start-up");
    app.add_option("--passage", options.passage,
                   "Move to this passage of the shown continent on the first frame after start-up");
    app.add_flag("--traffic-report", options.trafficReport,
                 "After the headless summary: legs, stalls, resolver releases and overlaps of "
                 "path-following vehicles per passage");
    auto* deviceOpt = app.add_option("--device", device, "Simulated phone screen WxH (1080x1920)");
    auto* safeOpt = app.add_option("--safe-area", safeArea, "Safe-area insets TOP,BOTTOM (0,0)");
    auto* sizeOpt = app.add_option("--size", size, "Window or screenshot size WxH (540x960)");
    std::string script;
    auto* scriptOpt = app.add_option("--script", script, "Scripted input: a JSON array of steps");
    app.add_flag("--dev", options.dev,
                 "Development run: the settings popup offers the debug panel");

    app.add_flag("--skip-tutorials", options.skipTutorials,
                 "Mark every tutorial completed before the game scene loads");
    std::int64_t killAtFrame = 0;
    auto* killOpt = app.add_option("--kill-at-frame", killAtFrame,
                                   "Tests: the process kills itself at the start of frame N");
    killOpt->check(CLI::Range(static_cast<std::int64_t>(0), static_cast<std::int64_t>(1) << 40));
    std::string ledger;
    auto* ledgerOpt = app.add_option("--ledger", ledger,
                                     "Write one JSON line per priced item and credited label");

    std::string consent, analytics, remoteConfig;
    // Another word, such as `--consent maybe`, fails the parse. No default is set here, because it
    // depends on how the game is run; options.consent is assigned only when the option was given.
    auto* consentOpt =
        app.add_option("--consent", consent,
                       "Who answers the privacy consent: ask (window default), accept (headless "
                       "default) or decline")
            ->check(CLI::IsMember({"accept", "decline", "ask"}));
    auto* analyticsOpt = app.add_option(
        "--analytics", analytics, "Analytics JSON-lines file (default <data-dir>/analytics.jsonl)");
    auto* remoteOpt =
        app.add_option("--remote-config", remoteConfig,
                       "Remote-configuration JSON file (default <data-dir>/remote_config.json)");

    // Declared before the subcommands are registered because their callbacks store its address. It
    // stays 0 unless one of them writes it.
    int exitCode = 0;
    Quavelo::AddSaveCommands(app, exitCode);
    Quavelo::AddContentCommands(app, exitCode);
    Quavelo::AddSimCommand(app, exitCode);
    Quavelo::AddAudioCommands(app, exitCode);

    try {
        // A chosen subcommand does its work inside this call, through its callback, so exitCode
        // already holds its result when parse returns.
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 also reports --help and --version by throwing. app.exit prints the text and gives
        // 0 for these; each other code is folded into 2, the usage error.
        int rc = app.exit(e);
        return rc == 0 ? 0 : 2;
    }

    // No subcommand means the game itself is to run. With one, the copying below is skipped and
    // the function ends by returning exitCode.
    if (app.get_subcommands().empty()) {
        // An option converts to true when it was on the command line, whatever its value. So
        // `--seed 0` sets options.seed to 0, while leaving it out keeps the struct's own initial
        // value, and the same holds for the lines that follow.
        if (*dataOpt) options.dataDir = dataDir;
        if (*contentOpt) options.contentDir = contentDir;
        if (*killOpt) options.killAtFrame = killAtFrame;
        if (*seedOpt) options.seed = seed;
        if (*nowOpt) options.now = now;
        if (*shotOpt) options.screenshot = screenshot;
        if (*deviceOpt) options.device = device;
        if (*safeOpt) options.safeArea = safeArea;
        if (*sizeOpt) options.size = size;
        if (*scriptOpt) options.script = script;
        if (*ledgerOpt) options.ledger = ledger;
        if (*consentOpt) options.consent = consent;
        if (*analyticsOpt) options.analytics = analytics;
        if (*remoteOpt) options.remoteConfig = remoteConfig;
        options.framesGiven = framesOpt->count() > 0;
#ifdef QUAVELO_HAVE_DESKTOP
        // The backend has to be in place before RunGame starts. It is installed on this path only,
        // so the subcommands do not go through it, but a --headless run does.
        platform::desktop::InstallDesktopBackend();
#endif
#ifdef QUAVELO_HAVE_WEB
        platform::web::InstallWebBackend();
#endif
        return Quavelo::RunGame(options);
    }
    return exitCode;
}

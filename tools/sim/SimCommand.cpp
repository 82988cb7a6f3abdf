// The `sim` subcommand: arguments, the headless run driven by the greedy bot, and its outputs.
#include "sim/GreedyBot.h"
#include "sim/Sim.h"
#include "sim/SimReport.h"

#include "app/Commands.h"
#include "app/GameScenes.h"
#include "core/GameEvents.h"
#include "core/PrefsWriteThrough.h"
#include "economy/ContinentSettings.h"
#include "economy/ContinentsController.h"
#include "platform/app.h"
#include "platform/assets.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/file_io.h"
#include "platform/headless/backend_headless.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/time.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>

namespace Sim {
namespace {

// Runs the whole game without a window and reports how far the bot gets. Run picks the settings,
// empties the save folder, sets the process-wide overrides and builds the engine, in that order,
// then steps frames until the game reports its start. After that each long frame is followed by
// one bot tick, and a report row is captured at every full hour. Shutdown writes the save before
// the preferences are flushed and the report files are written. AddSimCommand ties the
// command-line options to Run and passes its exit code out.
constexpr const char* TAG = "sim";
// The clock the sim's game follows, so every run sees the same dates.
constexpr const char* SIM_START = "2030-01-01T10:00:00";
// Bounds the wait for the start event: at 1/60 second a frame this is about 167 seconds of game
// time.
constexpr std::int64_t MAX_START_FRAMES = 10'000;
constexpr double START_STEP = 1.0 / 60.0;

// Game time advances by step on each frame, however long the frame really took. Run changes step
// once the game has started.
class SimBackend : public platform::HeadlessBackend {
public:
    double FrameDelta(int) override { return step; }
    double step = START_STEP;
};

bool WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing before the check matters: buffered text may reach the disk only now, and a failure
    // then shows in the stream state. A failed open is caught by the same check.
    out.close();
    if (!out) {
        platform::Log::Errorf(TAG, "cannot write {}", path.string());
        return false;
    }
    return true;
}

// Only the chosen continent, free and without a predecessor.
std::shared_ptr<const GlobalSettings> SingleContinent(const GlobalSettings& all,
                                                      const std::string& id) {
    const ContinentSettings* found = all.Find(id);
    if (found == nullptr) return nullptr;
    // The edits go into a copy, so the loaded settings keep their own price flag and predecessor
    // for any other reader.
    auto one = std::make_shared<ContinentSettings>(*found);
    one->_isFree = true;
    one->_previousContinentId.clear();
    auto settings = std::make_shared<GlobalSettings>();
    settings->_continentsSettings.push_back(one);
    settings->_boostersSettings = all._boostersSettings;
    return settings;
}

} // namespace

int Run(const SimOptions& options) {
    const auto wallStart = std::chrono::steady_clock::now();
    std::shared_ptr<const GlobalSettings> settings =
        platform::Assets::Load<GlobalSettings>("Global/GlobalSettings");
    if (options.continent) {
        settings = SingleContinent(*settings, *options.continent);
        if (!settings) {
            std::string known;
            for (const auto& c : platform::Assets::Load<GlobalSettings>("Global/GlobalSettings")
                                     ->ContinentsSettings())
                known += (known.empty() ? "" : ", ") + c->ContinentId();
            std::fprintf(stderr, "--continent: unknown continent \"%s\"; known: %s\n",
                         options.continent->c_str(), known.c_str());
            return 2;
        }
    }
    std::vector<std::string> ids;
    for (const auto& c : settings->ContinentsSettings()) ids.push_back(c->ContinentId());

    // A fresh save every run, so the same arguments give the same game.
    const std::filesystem::path out(options.out);
    const std::filesystem::path saveDir = out / "save";
    std::error_code ec;
    std::filesystem::remove_all(saveDir, ec);
    std::filesystem::create_directories(saveDir, ec);
    if (ec) {
        std::fprintf(stderr, "cannot create %s: %s\n", saveDir.string().c_str(),
                     ec.message().c_str());
        return 1;
    }
    platform::Application::SetPersistentDataPath(saveDir.string());

    Quavelo::GameSettingsOverride() = settings;
    Quavelo::GameAutosaveEnabled() = false;
    Quavelo::RegisterGameScenes();

    platform::EngineConfig config;
    config.headless = true;
    config.seed = options.seed;
    config.dataFolder = saveDir.string();
    config.contentFolder = platform::Assets::ContentRoot();
    config.wallClockStart = platform::DateTime::ParseIso8601(SIM_START);
    auto backend = std::make_unique<SimBackend>();
    // The raw pointer is taken before ownership moves into the config; it is how Run reaches step
    // later, and it does not own the backend.
    SimBackend* stepper = backend.get();
    config.backend = std::move(backend);
    platform::Engine engine(std::move(config));

    // The preferences are written once at the end like the records, not after every change:
    // a level claim or a doubloon purchase would otherwise rewrite the file each time.
    std::optional<Modules::Saves::PrefsFlushBatch> prefsBatch;
    prefsBatch.emplace();

    bool started = false;
    // Added before the scene is loaded so that the event cannot be missed; the address of started
    // is the key that Remove uses afterwards.
    GameEvents::OnGameStarted.Add(&started, "sim", [&started] { started = true; });
    int exitCode = 0;
    if (!platform::SceneManager::LoadScene("Loading")) return 1;
    for (std::int64_t i = 0; !started && i < MAX_START_FRAMES && !engine.HasQuit(); ++i)
        engine.RunFrame();
    GameEvents::OnGameStarted.Remove(&started, "sim");
    ContinentsController* controller = ContinentsController::InstanceIfAlive();
    if (!started || controller == nullptr) {
        platform::Log::Error(TAG, "the game did not start");
        return 1;
    }
    // This frame still runs at the short start step and before t0 is read, so it does not count
    // towards the simulated hours.
    controller->OpenWorldMap();
    engine.RunFrame();

    SimReport report(ids);
    GreedyBot bot(*controller, options.ads);
    stepper->step = options.step;
    // One fixed step per long frame instead of a capped burst of short ones: nothing in the
    // idle game steps physics, and the burst would cost more than the frame itself.
    platform::Time::SetMaximumDeltaTime(static_cast<float>(options.step));
    platform::Time::SetFixedDeltaTime(static_cast<float>(options.step));
    const double t0 = platform::Time::timeAsDouble();
    const double total = options.hours * 3600.0;
    // Rounds to whole frames: one hour at step 5 gives 720, while at step 7 it gives 514, which
    // ends at 3598 seconds, so only the final row covers that hour.
    const auto frames = static_cast<std::int64_t>(std::llround(total / options.step));
    report.Add(SimReport::Capture(*controller, 0.0));
    int nextHour = 1;
    double t = 0.0;
    for (std::int64_t i = 0; i < frames && !engine.HasQuit(); ++i) {
        engine.RunFrame();
        t = platform::Time::timeAsDouble() - t0;
        bot.Tick(t);
        // The small allowance takes the hour's row even when the summed time falls a hair short,
        // such as 3599.9999999. The second condition stops at the requested length: 1.5 hours give
        // rows for 0 and 1, and the final row stands at 1.5. The bot has already acted on this
        // frame when the row is captured.
        while (t + 1e-6 >= nextHour * 3600.0 && nextHour <= options.hours + 1e-9) {
            report.Add(SimReport::Capture(*controller, nextHour));
            ++nextHour;
        }
    }
    // Captured before Shutdown, while the controller is still running, and at the time really
    // reached, which is shorter if the engine quit early.
    SimRow last = SimReport::Capture(*controller, t / 3600.0);
    last.final = true;
    report.Add(last);
    // The quit saves every continent and World; the preferences follow.
    engine.Shutdown();
    // Ends the batch first, so the explicit flush below does the writing and its failure can reach
    // the exit code.
    prefsBatch.reset();
    if (platform::Result flushed = platform::PrefsStore::Instance().Flush(); !flushed) {
        platform::Log::Errorf(TAG, "preferences not saved: {}", flushed.error());
        exitCode = 1;
    }
    Quavelo::GameAutosaveEnabled() = true;
    Quavelo::GameSettingsOverride() = nullptr;

    // A failed CSV skips the SVG because of the short circuit; the table is printed either way.
    if (!WriteText(out / "progress.csv", report.Csv()) ||
        !WriteText(out / "progress.svg", report.Svg()))
        exitCode = 1;
    std::fputs(report.Table().c_str(), stdout);
    std::printf("note: captain, cashier, lighthouse, mechanic and the continent income upgrade do "
                "not change idle income; the bot does not buy them\n");
    std::printf("bot: %lld acts, %lld purchases, %lld level claims\n",
                static_cast<long long>(bot.Acts()), static_cast<long long>(bot.Purchases()),
                static_cast<long long>(bot.Claims()));
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    const double simHours = t / 3600.0;
    std::printf("simulated %.1f h in %.3f s wall = %s sim-h/s\n", simHours, wall,
                GroupThousands(wall > 0 ? simHours / wall : 0.0).c_str());
    std::fflush(stdout);
    // Exceptions the engine counted along the way fail the run even when all outputs were written.
    if (platform::Engine::ExceptionCount() > 0) exitCode = 1;
    return exitCode;
}

} // namespace Sim

namespace Quavelo {

// Parsing happens after this function returns, so the callback shares ownership of the options
// that the parser fills in. exitCode is held by reference and must outlive the parse.
void AddSimCommand(CLI::App& app, int& exitCode) {
    auto options = std::make_shared<Sim::SimOptions>();
    CLI::App* sim = app.add_subcommand("sim", "Play the idle game headless with the greedy bot");
    sim->add_option("--hours", options->hours, "Simulated hours")
        ->required()
        ->check(CLI::Range(1e-6, 1e6));
    sim->add_option("--seed", options->seed, "Seed of the engine's random source");
    sim->add_option("--continent", options->continent,
                    "Keep only this continent (free) to measure it alone");
    sim->add_option("--out", options->out, "Output folder (progress.csv, progress.svg, save/)");
    sim->add_option("--step", options->step, "Frame step in seconds of game time")
        ->check(CLI::Range(1e-3, 3600.0));
    sim->add_flag("--ads", options->ads, "Take the video rewards");
    sim->callback([options, &exitCode] { exitCode = Sim::Run(*options); });
}

} // namespace Quavelo

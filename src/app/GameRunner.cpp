// Runs the game from the command line: resolves the data and content folders, seeds the random
// stream, pins the wall clock for --now, plays the loading sequence up to OnGameStarted, runs the
// requested frames and quits the normal way (OnApplicationQuit, scenes destroyed, prefs flushed).
#include "app/Commands.h"

#include "app/GameScenes.h"
#include "core/GameEvents.h"
#include "core/PrefsWriteThrough.h"
#include "core/Saves.h"
#include "economy/ContentLoader.h"
#include "economy/ContinentsController.h"
#include "economy/IdleSummary.h"
#include "events/DoubloonsGenerator.h"
#include "passages/PassageRunReport.h"
#include "passages/PassageTrafficReport.h"
#include "passages/PassagesManager.h"
#include "platform/analytics.h"
#include "platform/app.h"
#include "platform/assets.h"
#include "platform/audio/audio.h"
#include "platform/clock.h"
#include "platform/device.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "platform/frame_loop.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/remote_config.h"
#include "platform/render_backend.h"
#include "platform/scene.h"
#include "platform/scene_dressing.h"
#include "platform/stop_signal.h"
#include "platform/time.h"
#include "services/AdvertisingManager.h"
#include "services/PrivacyPolicyComponent.h"
#include "transport/ActivePassageComponent.h"
#include "tutorial/TutorialID.h"
#include "ui/ScriptedInput.h"
#include "ui/SettingsPanel.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>

namespace Quavelo {
namespace {

// The game never waits longer than this for the loading sequence to reach OnGameStarted.
constexpr std::int64_t MAX_START_FRAMES = 10'000;
// Longer than the camera's glide to a passage (half a second at 60 fps).
constexpr std::int64_t MAP_SETTLE_FRAMES = 90;

std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0')
        return std::string(xdg) + "/quavelo";
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return std::string(home) + "/.local/share/quavelo";
    return ".quavelo";
}

// Creates the folder (and missing parents); the data folder itself gets mode 0700 because it
// holds the player's progress.
bool EnsureDataDir(const std::string& dir) {
    std::error_code ec;
    if (std::filesystem::is_directory(dir, ec)) return true;
    std::filesystem::path parent = std::filesystem::path(dir).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
        platform::Log::Errorf("boot", "cannot create data folder {}: {}", dir,
                              std::strerror(errno));
        return false;
    }
    return true;
}

// The state of one run between its frames, and the frames themselves as one step at a time.
struct GameRun {
    enum class Phase { Starting, Started, Declined, MovingToPassage, Running, Done };

    // One frame (or none, at the end); false once the run is over.
    bool Step();
    // After the last step: quit the normal way, print the summaries, flush the preferences.
    void Finish();
    void WriteScreenshot();

    GameRunOptions options;
    ScriptedInput script;
    // Destroyed after the engine: the scenes may still report a delivery while shutting down.
    PassageRunReport passageReport;
    PassageTrafficReport trafficReport;
    std::vector<std::string> trafficLines;
    std::unique_ptr<platform::Engine> engine;
    platform::RenderBackend* renderer = nullptr;
    PrivacyPolicyComponent::ConsentMode consentMode = PrivacyPolicyComponent::ConsentMode::Accept;
    std::int64_t framesToRun = 0;
    std::int64_t startFrames = 0;
    std::int64_t frame = 0;
    Phase phase = Phase::Starting;
    bool untilQuit = false;
    bool inWindow = false;
    bool started = false;
    // --passage: the last continent was opened from the world map first.
    bool passageFromMap = false;
    std::int64_t settleFrames = 0;
    int exitCode = 0;
};

} // namespace

int RunGame(const GameRunOptions& options) {
    // The simulated phone screen, the same with or without a window.
    platform::DeviceScreen screen;
    if (options.device) {
        if (auto e = platform::ParseScreenSize(*options.device, screen.width, screen.height)) {
            std::fprintf(stderr, "--device: %s\n", e->c_str());
            return 2;
        }
    }
    if (options.safeArea) {
        if (auto e =
                platform::ParseSafeArea(*options.safeArea, screen.safeTop, screen.safeBottom)) {
            std::fprintf(stderr, "--safe-area: %s\n", e->c_str());
            return 2;
        }
    }
    platform::Display::SetScreen(screen);
    platform::WindowOptions window;
    if (options.size) {
        if (auto e = platform::ParseScreenSize(*options.size, window.width, window.height)) {
            std::fprintf(stderr, "--size: %s\n", e->c_str());
            return 2;
        }
    }
    const bool rendering = !options.headless || options.screenshot.has_value();
    std::unique_ptr<platform::RenderBackend> renderBackend;
    if (rendering) {
        if (!platform::GetDesktopBackendFactory()) {
            std::fprintf(stderr, "desktop backend not built; use --headless\n");
            return 2;
        }
        window.offscreen = options.screenshot.has_value();
        window.fixedStep = options.screenshot.has_value();
        std::string error;
        renderBackend = platform::GetDesktopBackendFactory()(window, error);
        if (!renderBackend) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
    }
    platform::RenderBackend* renderer = renderBackend.get();
    // Screenshots run 60 frames unless told; a window runs until it is closed.
    std::int64_t framesToRun = options.frames;
    if (options.screenshot && !options.framesGiven) framesToRun = 60;
    const bool untilQuit = !options.headless && !options.screenshot && !options.framesGiven;
    // In the window a video plays for a second behind its overlay; headless runs and
    // screenshots get the answer on the next frame.
    const bool inWindow = !options.headless && !options.screenshot;
    QuaveloAdvertising::AdvertisingManager::SetVideoDuration(inWindow ? 1.0f : 0.0f);
    // The window asks the player; headless runs and screenshots accept unless told.
    auto consentMode = inWindow ? PrivacyPolicyComponent::ConsentMode::Ask
                                : PrivacyPolicyComponent::ConsentMode::Accept;
    if (options.consent == "accept") consentMode = PrivacyPolicyComponent::ConsentMode::Accept;
    if (options.consent == "decline") consentMode = PrivacyPolicyComponent::ConsentMode::Decline;
    if (options.consent == "ask") consentMode = PrivacyPolicyComponent::ConsentMode::Ask;
    PrivacyPolicyComponent::SetConsentMode(consentMode);

    const std::string dataDir = options.dataDir.value_or(DefaultDataDir());
    platform::AnalyticsStandIn::Instance().SetFile(
        options.analytics.value_or((std::filesystem::path(dataDir) / "analytics.jsonl").string()));
    platform::RemoteConfigStandIn::Instance().SetFile(options.remoteConfig.value_or(
        (std::filesystem::path(dataDir) / "remote_config.json").string()));
    const std::uint64_t seed = options.seed.value_or(1);

    platform::EngineConfig config;
    config.headless = !rendering;
    config.backend = std::move(renderBackend);
    config.seed = seed;
    config.dataFolder = dataDir;
    if (options.now) {
        auto start = platform::DateTime::ParseIso8601(*options.now);
        if (!start) {
            std::fprintf(stderr, "--now: not an ISO 8601 date-time: %s\n", options.now->c_str());
            return 2;
        }
        config.wallClockStart = *start;
    }

    platform::Log::Infof("boot", "quavelo {} seed {} data-dir {}", platform::Application::version(),
                         seed, dataDir);
    if (!EnsureDataDir(dataDir)) return 1;
    platform::Application::SetPersistentDataPath(dataDir);
    if (options.contentDir) platform::Assets::SetContentRoot(*options.contentDir);
    config.contentFolder = platform::Assets::ContentRoot();
    // The game starts only on content `content check` accepts, refused with the same messages.
    if (ContentLoadResult content = ContentLoader::Load(config.contentFolder); !content.Set) {
        for (const std::string& e : content.Errors)
            std::fprintf(stderr, "error: %s\n", platform::EscapeForLog(e).c_str());
        return 1;
    }
    if (!CheckCueBook(config.contentFolder)) return 1;
    platform::Device::SetOsApiLevel(options.osApiLevel);

    platform::InstallStopSignals();

    // Everything the frames use lives on the heap: a browser takes the frame loop over and the
    // stack of this call is gone before the first frame runs.
    auto run = std::make_shared<GameRun>();
    run->options = options;
    run->framesToRun = framesToRun;
    run->untilQuit = untilQuit;
    run->inWindow = inWindow;
    run->consentMode = consentMode;
    run->renderer = renderer;
    ScriptedInput& script = run->script;
    if (options.script) {
        if (auto error = script.Load(*options.script)) {
            std::fprintf(stderr, "--script: %s\n", error->c_str());
            return ScriptedInput::EXIT_SCRIPT_ERROR;
        }
    }
    Quavelo::SettingsPanel::SetDevMode(options.dev);

    // Headless runs and screenshots get the stand-in, which logs each play; a window opens the
    // sound device, or plays silently when there is none.
    const std::string cueBook = platform::Assets::ContentRoot() + "/audio/cues.json";
    if (auto r = platform::Audio::Start(cueBook, inWindow ? platform::Audio::Output::Device
                                                          : platform::Audio::Output::Headless);
        !r)
        platform::Log::Errorf("audio", "{}; the game runs silently", r.error());

    RegisterGameScenes();
    run->engine = std::make_unique<platform::Engine>(std::move(config));

    // Deliveries are accounted for every run; the ledger file only when asked.
    PassageRunReport& passageReport = run->passageReport;
    if (options.ledger) {
        if (auto error = passageReport.OpenLedger(*options.ledger)) {
            std::fprintf(stderr, "--ledger: %s\n", error->c_str());
            return 1;
        }
    }
    PassagesManager::SetIncomeObserver(&passageReport);
    if (options.skipTutorials) {
        Modules::Saves::PrefsFlushBatch batch;
        for (std::string_view name : TUTORIAL_ID_NAMES)
            Modules::Saves::Saves::SetTutorialCompleted(std::string(name));
    }

    bool* started = &run->started;
    GameEvents::OnGameStarted.Add(started, "runner", [started] { *started = true; });
    platform::SceneManager::sceneLoaded.Add(started, "runner", [](platform::Scene* const& s) {
        platform::Log::Infof("boot", "scene \"{}\" loaded", s->name());
        // The continent map's sea, islands and first passage slot are authored scenery.
        if (s->name() == "ContinentMap") {
            if (auto r = platform::BuildSceneDressing(*s, "scenes/ContinentMap"); !r)
                platform::Log::Errorf("boot", "{}", r.error());
            DoubloonsGenerator::AddTo(*s);
        }
    });

    if (!platform::SceneManager::LoadScene("Loading")) {
        run->exitCode = 1;
        run->phase = GameRun::Phase::Done;
    }
    platform::RunFrameLoop([run] {
        if (run->Step()) return true;
        run->Finish();
        return false;
    });
    // A browser drives the frames from here on; the run finishes in its last step.
    if (platform::FrameLoopIsExternal()) return 0;
    return run->exitCode;
}

void GameRun::WriteScreenshot() {
    if (!options.screenshot || renderer == nullptr || engine->HasQuit()) return;
    if (auto r = renderer->WriteScreenshot(*options.screenshot); !r) {
        platform::Log::Errorf("render", "{}", r.error());
        exitCode = 1;
    } else {
        std::printf("screenshot: %s %dx%d, draw calls %d\n", options.screenshot->c_str(),
                    renderer->drawableWidth(), renderer->drawableHeight(),
                    renderer->LastDrawCalls());
        std::fflush(stdout);
    }
}

bool GameRun::Step() {
    platform::Engine& engine = *this->engine;
    for (;;) {
        switch (phase) {
        case Phase::Starting: {
            if (!started && startFrames < MAX_START_FRAMES && !engine.HasQuit() &&
                !platform::StopRequested()) {
                engine.RunFrame();
                // A player still reading the consent view in the window is no stuck start.
                const bool waiting = PrivacyPolicyComponent::IsWaiting();
                if (!(waiting && inWindow)) ++startFrames;
                if (platform::Engine::ExceptionCount() > 0) {
                    phase = Phase::Started;
                } else if (waiting && consentMode == PrivacyPolicyComponent::ConsentMode::Decline) {
                    phase = Phase::Declined;
                    frame = 0;
                }
                return true;
            }
            phase = Phase::Started;
            continue;
        }
        case Phase::Started:
            if (!started && !platform::StopRequested() && platform::Engine::ExceptionCount() == 0 &&
                !engine.HasQuit()) {
                if (PrivacyPolicyComponent::IsWaiting()) {
                    platform::Log::Errorf("boot",
                                          "no OnGameStarted within {} frames: still waiting for "
                                          "privacy consent (--consent ask)",
                                          MAX_START_FRAMES);
                } else {
                    platform::Log::Errorf("boot", "no OnGameStarted within {} frames",
                                          MAX_START_FRAMES);
                }
                exitCode = 1;
            }
            if (!started) {
                phase = Phase::Done;
                continue;
            }
            // The world-map button, pressed on the first frame after start-up.
            if (options.worldMap) {
                if (auto* continents = ContinentsController::InstanceIfAlive())
                    continents->OpenWorldMap();
            }
            phase = options.passage.empty() ? Phase::Running : Phase::MovingToPassage;
            frame = 0;
            continue;
        case Phase::MovingToPassage: {
            // Moving to a passage, as its button on the continent map does. On the world map
            // the last continent played is opened first, as a tap on it would; the map then
            // glides its camera to its current passage, and a move asked for during that glide
            // would be dropped, as a player's tap would.
            bool shown = false;
            for (ActivePassageComponent* scene : PassagesManager::CreatedPassages())
                shown = shown || scene->PassageId() == options.passage;
            if (!shown && !passageFromMap && PassagesManager::CreatedPassages().empty()) {
                passageFromMap = true;
                GameEvents::OnSelectedContinentChanged.Raise(
                    Modules::Saves::Saves::LastLocation().Value());
            }
            if (passageFromMap && !engine.HasQuit()) {
                if (!shown && frame < MAX_START_FRAMES) {
                    ++frame;
                    engine.RunFrame();
                    return true;
                }
                if (shown && settleFrames < MAP_SETTLE_FRAMES) {
                    ++settleFrames;
                    engine.RunFrame();
                    return true;
                }
            }
            if (!shown) {
                const std::string what = fmt::format(
                    "--passage: '{}' is not a passage of the shown continent", options.passage);
                platform::Log::Error("boot", what);
                std::fprintf(stderr, "%s\n", what.c_str());
                exitCode = 1;
                engine.RequestQuit();
            } else {
                GameEvents::OnMoveToPassage.Raise(options.passage);
            }
            phase = Phase::Running;
            frame = 0;
            continue;
        }
        case Phase::Declined:
            // The view stays and nobody answers: show it for the asked frames, then quit.
            if ((untilQuit || frame < framesToRun) && !engine.HasQuit()) {
                if (platform::StopRequested()) engine.RequestQuit();
                engine.RunFrame();
                ++frame;
                return true;
            }
            WriteScreenshot();
            platform::Log::Info("consent", "not given; game scene not loaded");
            phase = Phase::Done;
            continue;
        case Phase::Running:
            if ((untilQuit || frame < framesToRun) && !engine.HasQuit()) {
                const std::int64_t i = frame++;
                if (platform::StopRequested()) engine.RequestQuit();
                if (options.killAtFrame && i == *options.killAtFrame) {
                    // A crash stand-in for tests: no quit, no save, no flush.
                    std::fflush(stderr);
                    std::raise(SIGKILL);
                }
                bool stop = false;
                if (options.script && script.Tick(i) != 0) {
                    exitCode = ScriptedInput::EXIT_SCRIPT_ERROR;
                    stop = true;
                } else if (options.script && script.QuitRequested()) {
                    stop = true;
                }
                if (!stop) {
                    engine.RunFrame();
                    if (options.trafficReport) trafficReport.Sample(platform::Time::timeAsDouble());
                    return true;
                }
            }
            if (options.script && exitCode == 0 && script.FirstUnrunStep()) {
                // A run that ends before its script did has not shown what the script asks.
                const std::string what = script.UnrunMessage();
                platform::Log::Error("script", what);
                std::fprintf(stderr, "%s\n", what.c_str());
                exitCode = ScriptedInput::EXIT_SCRIPT_ERROR;
            }
            passageReport.Snapshot();
            if (options.trafficReport)
                trafficLines = trafficReport.Lines(platform::Time::timeAsDouble());
            if (auto* continents = ContinentsController::InstanceIfAlive()) {
                std::printf("%s\n",
                            IdleSummary::Line(*continents, platform::Time::timeAsDouble()).c_str());
                std::fflush(stdout);
            }
            WriteScreenshot();
            phase = Phase::Done;
            continue;
        case Phase::Done:
            return false;
        }
    }
}

void GameRun::Finish() {
    platform::Engine& engine = *this->engine;
    if (const int unwritten = platform::AnalyticsStandIn::Instance().UnwrittenEvents();
        unwritten > 0 && &platform::GetAnalyticsSdk() == &platform::AnalyticsStandIn::Instance())
        platform::Log::Errorf("analytics", "{} events not written", unwritten);
    platform::Log::Info("boot", "quit");
    // Before the window's teardown closes SDL under the device.
    platform::Audio::Shutdown();
    engine.Shutdown();
    // The files belong to this run only.
    platform::AnalyticsStandIn::Instance().Reset();
    platform::AnalyticsStandIn::Instance().SetFile("");
    platform::RemoteConfigStandIn::Instance().SetFile("");
    // After the teardown: an unloading cut short by the exit has been credited by then.
    PassagesManager::SetIncomeObserver(nullptr);
    if (options.headless) {
        for (const std::string& line : passageReport.SummaryLines())
            std::printf("%s\n", line.c_str());
        for (const std::string& line : trafficLines) std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    }
    if (passageReport.LedgerError()) exitCode = 1;
    GameEvents::OnGameStarted.Remove(&started, "runner");
    platform::SceneManager::sceneLoaded.Remove(&started, "runner");

    platform::Result flushed = platform::PrefsStore::Instance().Flush();
    if (flushed) {
        platform::Log::Info("boot", "flush: preferences saved");
    } else {
        platform::Log::Errorf("boot", "flush failed: {}", flushed.error());
        exitCode = 1;
    }
    if (platform::Engine::ExceptionCount() > 0) {
        platform::Log::Errorf("boot", "{} exception(s) caught during the run",
                              platform::Engine::ExceptionCount());
        exitCode = 1;
    }
}

} // namespace Quavelo

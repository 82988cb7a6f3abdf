// The engine: owns the backend and runs frames. Frame contract (later code relies on it):
//
//   1. Events: poll the backend; deliver focus changes (OnApplicationFocus to every awake,
//      active component) and pointer events (Input); a quit request (backend, Application::Quit
//      or RequestQuit) ends the run here: OnApplicationQuit to every component, then every scene
//      disabled and destroyed (OnDisable, OnDestroy), then the backend shuts down.
//   2. Clocks: unscaled time advances by 1/targetFrameRate headless (1/60 if not positive), or
//      by the measured time capped at maximumDeltaTime on desktop; game time by that ×
//      timeScale. Sums are doubles, read as floats. A pinned wall clock advances by the
//      unscaled time.
//   3. Start for components enabled since the last frame's Start step.
//   4. Fixed steps: while accumulated game time ≥ fixedDeltaTime (the accumulator is capped at
//      maximumDeltaTime): FixedUpdate, then WaitFixedStep routines.
//   5. Update; then routines due on NextFrame, WaitSeconds and WaitUntil; then LateUpdate.
//   6. Render.
//   7. EndOfFrame routines.
//   8. Objects destroyed this frame, then scene requests in request order. A loaded scene gets
//      Awake/OnEnable on its objects, then sceneLoaded, then its `completed` callbacks; sync and
//      async loads both complete here, in the frame they were asked for.
//
// Iteration is deterministic: scene load order, then object creation order, then component
// order (and routine start order within a component). An exception leaving any callback,
// routine or engine-raised event is caught where it left, logged with the object and component
// names, and counted in ExceptionCount(); the frame goes on. A steady frame allocates nothing.
#pragma once

#include "platform/backend.h"
#include "platform/clock.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

class HeadlessBackend;

struct EngineConfig {
    bool headless = true;
    std::uint64_t seed = 1;
    std::string dataFolder;
    std::string contentFolder;
    // When set, the wall clock is pinned here. A pinned clock (by this or by a test) advances
    // by the unscaled frame time each frame.
    std::optional<DateTime> wallClockStart;
    // Null: the headless backend.
    std::unique_ptr<Backend> backend;
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The running engine, or null.
    static Engine* Current();

    // One frame; false (and nothing run) once the engine has quit.
    bool RunFrame();
    // Frames until quit.
    void Run();
    // Up to `frames` frames; returns how many ran to their end.
    std::int64_t RunFrames(std::int64_t frames);

    // Asks for a quit at the next frame's event step.
    void RequestQuit() { _quitRequested = true; }
    // Quits now (the same sequence as a quit at the event step); idempotent.
    void Shutdown();
    bool HasQuit() const { return _quit; }

    Backend& backend() { return *_backend; }
    // The headless backend, or null on desktop.
    HeadlessBackend* headlessBackend();
    const EngineConfig& config() const { return _config; }

    // Exceptions caught in callbacks since this engine started.
    static std::int64_t ExceptionCount();

private:
    void AdvanceClocks();

    EngineConfig _config;
    std::unique_ptr<Backend> _backend;
    BackendEventQueue _events;
    double _fixedAccumulator = 0.0;
    std::int64_t _wallTicksAdvanced = 0;
    std::chrono::steady_clock::time_point _startedAt;
    bool _quitRequested = false;
    bool _quit = false;
};

} // namespace platform

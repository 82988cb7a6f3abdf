// The frame loop (its contract is in engine.h) and start-up/quit of the engine state.
#include "platform/engine.h"

#include "platform/ads.h"
#include "platform/analytics.h"
#include "platform/notifications.h"
#include "platform/remote_config.h"
#include "platform/review.h"

#include "platform/app.h"
#include "platform/headless/backend_headless.h"
#include "platform/input.h"
#include "platform/lifecycle.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/time.h"

#include <cmath>
#include <stdexcept>

namespace platform {
namespace {
// Non-owning pointer: the constructor sets it and the destructor clears it, so a second engine can
// be built only after the first is destroyed, not merely after it has quit.
Engine* gCurrent = nullptr;
}

Engine::Engine(EngineConfig config) : _config(std::move(config)) {
    // Must stay ahead of the resets below, which wipe process-wide state that an engine already
    // running still uses.
    if (gCurrent != nullptr) throw std::logic_error("only one Engine may run at a time");
    gCurrent = this;
    // The backend is moved out, so config().backend is null from here on; backend() is the way to
    // reach it.
    _backend = std::move(_config.backend);
    if (!_backend) _backend = CreateHeadlessBackend();
    _startedAt = std::chrono::steady_clock::now();

    detail::ResetTime();
    detail::Lifecycle::Reset();
    detail::Lifecycle::ResetExceptionCount();
    detail::SetPhase(detail::FramePhase::Idle);
    Input::Reset();
    Random::Seed(_config.seed);
    Application::ClearQuitRequest();
    if (!_config.dataFolder.empty()) Application::SetPersistentDataPath(_config.dataFolder);
    if (_config.wallClockStart) WallClock::Pin(*_config.wallClockStart);
    Log::SetFrame(0);
    // A new engine is a new run: the SDK stand-ins forget the previous one's state.
    AdsStandIn::Instance().Reset();
    AnalyticsStandIn::Instance().Reset();
    RemoteConfigStandIn::Instance().Reset();
    NotificationsStandIn::Instance().Reset();
    ReviewStandIn::Instance().Reset();
}

// After Shutdown() the scenes and the backend are already gone, so only the global state is left
// to reset.
Engine::~Engine() {
    // Without a quit, tear down quietly: no OnApplicationQuit, but every OnDisable/OnDestroy.
    if (!_quit) {
        detail::SetPhase(detail::FramePhase::Cleanup);
        SceneManager::DestroyAll();
        _backend->Shutdown();
    }
    detail::Lifecycle::Reset();
    detail::SetPhase(detail::FramePhase::Idle);
    gCurrent = nullptr;
}

Engine* Engine::Current() {
    return gCurrent;
}

std::int64_t Engine::ExceptionCount() {
    return detail::Lifecycle::ExceptionCount();
}

HeadlessBackend* Engine::headlessBackend() {
    // The cast is unchecked: a backend that answers true to IsHeadless() must really derive from
    // HeadlessBackend.
    return _backend->IsHeadless() ? static_cast<HeadlessBackend*>(_backend.get()) : nullptr;
}

void Engine::AdvanceClocks() {
    detail::TimeState& t = detail::MutableTime();
    double dt = _backend->FrameDelta(t.targetFrameRate);
    // A NaN, infinite or negative delta becomes a frame of zero length, so the running totals
    // never go backwards or turn into NaN.
    if (!std::isfinite(dt) || dt < 0.0) dt = 0.0;
    // The cap is skipped only when both the config and the backend are headless. With a maximum of
    // 0.1, a 2 s stall moves the clocks by 0.1 s.
    if (!_config.headless || !_backend->IsHeadless()) {
        dt = std::min(dt, static_cast<double>(t.maximumDeltaTime));
    }
    t.unscaledDelta = dt;
    t.delta = dt * static_cast<double>(t.timeScale);
    t.unscaledTime += dt;
    t.time += t.delta;
    if (_backend->IsHeadless()) {
        // Headless real time follows simulated time, so it doesn't depend on the machine's speed.
        // The measured branch is uncapped and can run ahead of unscaledTime after a stall.
        t.realtime = t.unscaledTime;
    } else {
        t.realtime =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - _startedAt).count();
    }
    if (WallClock::IsPinned()) {
        // Whole ticks of the running total, so per-frame rounding never drifts.
        const auto target = static_cast<std::int64_t>(
            std::llround(t.unscaledTime * static_cast<double>(TimeSpan::TICKS_PER_SECOND)));
        // Were a second 100 ticks, three frames of 1/60 s would give targets 2, 3 and 5, so steps
        // of 2, 1 and 2; rounding each frame alone would give 2 + 2 + 2 = 6.
        const std::int64_t step = target - _wallTicksAdvanced;
        _wallTicksAdvanced = target;
        if (step != 0) WallClock::Advance(TimeSpan::FromTicks(step));
    }
}

bool Engine::RunFrame() {
    if (_quit) return false;
    detail::TimeState& t = detail::MutableTime();
    ++t.frameCount;
    Log::SetFrame(t.frameCount);

    // 1. Events.
    detail::SetPhase(detail::FramePhase::Events);
    _events.Clear();
    _backend->PollEvents(_events);
    Input::BeginFrame();
    // Both flags are read once, before delivery, so a quit requested by a pointer listener below
    // takes effect in the next frame. A backend quit event doesn't cut the loop short: events
    // queued after it are still delivered.
    bool quit = _quitRequested || Application::IsQuitRequested();
    for (const BackendEvent& e : _events) {
        switch (e.kind) {
        case BackendEvent::Kind::Quit:
            quit = true;
            break;
        case BackendEvent::Kind::Focus:
            Application::SetFocused(e.focused);
            detail::Lifecycle::BroadcastFocus(e.focused);
            break;
        case BackendEvent::Kind::Pointer:
            Input::Deliver(e.pointer);
            // Caught per event, so a throwing listener doesn't keep the remaining events from
            // being delivered.
            try {
                Input::onPointerEvent.Raise(e.pointer);
            } catch (...) {
                detail::Lifecycle::ReportException(nullptr, "pointer event listener",
                                                   std::current_exception());
            }
            break;
        }
    }
    if (quit) {
        Shutdown();
        return false;
    }

    // 2. Clocks.
    AdvanceClocks();

    // 3. Start.
    detail::SetPhase(detail::FramePhase::Start);
    detail::Lifecycle::RunStarts();

    // 4. Fixed steps.
    detail::SetPhase(detail::FramePhase::FixedSteps);
    // Time above the cap is dropped, not caught up later. With a cap of 0.1 and a step of 0.02, a
    // frame runs at most five steps.
    _fixedAccumulator =
        std::min(_fixedAccumulator + t.delta, static_cast<double>(t.maximumDeltaTime));
    // Copied once, so a change made during a fixed step applies from the next frame. It must be
    // positive for the loop to end.
    const double step = t.fixedDeltaTime;
    // The tolerance absorbs rounding: with a step of 0.02, an accumulated 0.0199995 runs now
    // instead of a frame late. That leaves -0.0000005, which the clamp after the loop sets to
    // zero.
    while (_fixedAccumulator >= step - 1e-6) {
        _fixedAccumulator -= step;
        detail::Lifecycle::RunFixedStep();
    }
    if (_fixedAccumulator < 0.0) _fixedAccumulator = 0.0;

    // 5. Update, due routines, LateUpdate.
    detail::SetPhase(detail::FramePhase::Update);
    detail::Lifecycle::RunUpdate();
    detail::SetPhase(detail::FramePhase::Routines);
    detail::Lifecycle::RunRoutinePass(WaitKind::NextFrame);
    detail::SetPhase(detail::FramePhase::LateUpdate);
    detail::Lifecycle::RunLateUpdate();

    // 6. Render.
    detail::SetPhase(detail::FramePhase::Render);
    _backend->Render();

    // 7. End-of-frame routines.
    detail::SetPhase(detail::FramePhase::EndOfFrame);
    detail::Lifecycle::RunRoutinePass(WaitKind::EndOfFrame);

    // 8. Destroys, then scene requests.
    detail::SetPhase(detail::FramePhase::Cleanup);
    detail::Lifecycle::RunDestroys();
    SceneManager::ProcessRequests();
    detail::Lifecycle::CompactScenes();

    detail::SetPhase(detail::FramePhase::Idle);
    return true;
}

void Engine::Run() {
    while (RunFrame()) {}
}

// The frame that quits isn't counted, so a result below `frames` means the engine has quit.
std::int64_t Engine::RunFrames(std::int64_t frames) {
    std::int64_t ran = 0;
    while (ran < frames && RunFrame()) ++ran;
    return ran;
}

void Engine::Shutdown() {
    if (_quit) return;
    // Set before the callbacks run, so a nested Shutdown() returns at once and the destructor
    // doesn't tear down again.
    _quit = true;
    detail::SetPhase(detail::FramePhase::Cleanup);
    Log::Info("engine", "quit");
    // Components hear of the quit while their scenes still exist, and the backend goes last, so it
    // is still up during their teardown.
    detail::Lifecycle::BroadcastQuit();
    SceneManager::DestroyAll();
    _backend->Shutdown();
    detail::SetPhase(detail::FramePhase::Idle);
}

} // namespace platform

// Routines: C++20 coroutines run by a component's frame scheduler. A routine runs synchronously
// up to its first wait and is then resumed by the engine at the point of the frame its wait names
// (see engine.h for the frame order). Awaiting another Routine runs it as a child: the parent
// resumes in the frame the child ends and sees the child's exception at its co_await.
//
// GCC 12: take routine parameters by value, never make a capturing lambda a coroutine, and keep
// co_await operands simple (a call or a local, not a nested expression).
#pragma once

#include "platform/coroutine.h"
#include <cstdint>
#include <exception>
#include <utility>

namespace platform {

class Component;

enum class WaitKind : std::uint8_t { None, NextFrame, Seconds, Until, EndOfFrame, FixedStep };

namespace detail {
// The wait bookkeeping of one started routine (shared by the routine and all its children).
struct RoutineState {
    co::coroutine_handle<> leaf;
    Component* owner = nullptr;
    std::uint64_t id = 0;
    WaitKind wait = WaitKind::None;
    std::int64_t waitFrame = 0;
    std::int64_t waitFixedStep = 0;
    double waitStart = 0.0;
    double waitSeconds = 0.0;
    bool (*untilFn)(void*) = nullptr;
    void* untilCtx = nullptr;
    bool running = false;
    bool stopRequested = false;
};

// Where the engine is within the frame; EndOfFrame waits use it to pick this or the next frame.
enum class FramePhase : std::uint8_t {
    Idle,
    Events,
    Start,
    FixedSteps,
    Update,
    Routines,
    LateUpdate,
    Render,
    EndOfFrame,
    Cleanup
};
FramePhase CurrentPhase();
void SetPhase(FramePhase phase);

void MarkNextFrame(RoutineState& s);
void MarkSeconds(RoutineState& s, float seconds);
void MarkEndOfFrame(RoutineState& s);
void MarkFixedStep(RoutineState& s);
void MarkUntil(RoutineState& s, bool (*fn)(void*), void* ctx);
} // namespace detail

class Routine {
public:
    struct promise_type;
    using Handle = co::coroutine_handle<promise_type>;

    struct promise_type {
        detail::RoutineState rootState;
        detail::RoutineState* state = &rootState;
        co::coroutine_handle<> continuation;
        std::exception_ptr exception;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        co::suspend_always initial_suspend() noexcept { return {}; }

        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            co::coroutine_handle<> await_suspend(Handle h) noexcept {
                promise_type& p = h.promise();
                if (p.continuation) {
                    p.state->leaf = p.continuation;
                    return p.continuation;
                }
                return co::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    // Awaiting a routine runs it as a child of the awaiting one.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        co::coroutine_handle<> await_suspend(Handle parent) noexcept {
            promise_type& cp = child.promise();
            cp.state = parent.promise().state;
            cp.continuation = parent;
            cp.state->leaf = child;
            return child;
        }
        void await_resume() const {
            if (child && child.promise().exception)
                std::rethrow_exception(child.promise().exception);
        }
    };
    ChildAwaiter operator co_await() & noexcept { return ChildAwaiter{_handle}; }
    ChildAwaiter operator co_await() && noexcept { return ChildAwaiter{_handle}; }

    bool IsValid() const { return static_cast<bool>(_handle); }
    bool IsDone() const { return !_handle || _handle.done(); }

    // Engine use.
    Handle RawHandle() const { return _handle; }
    Handle Release() { return std::exchange(_handle, {}); }
    // Destroys the frame now, running the destructors of its locals (and of any child).
    void Reset() {
        if (Handle h = std::exchange(_handle, {})) h.destroy();
    }

private:
    explicit Routine(Handle h) : _handle(h) {}
    Handle _handle;
};

// Identifies a started routine for StopRoutine; stays harmless after the routine ended.
struct RoutineHandle {
    std::uint64_t id = 0;
    bool IsValid() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// --- waits ----------------------------------------------------------------------------------

// Resumes in the next frame's routine pass (after Update), whatever the time scale.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::MarkNextFrame(*h.promise().state); }
    void await_resume() const noexcept {}
};

// Resumes in the first later frame whose game time has advanced by at least `seconds` − 1 µs.
// Zero or less yields once; a time scale of 0 holds it.
struct WaitSeconds {
    explicit WaitSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::MarkSeconds(*h.promise().state, seconds);
    }
    void await_resume() const noexcept {}
};

// Resumes after the frame's Render, in this frame (or the next when already past that point).
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::MarkEndOfFrame(*h.promise().state); }
    void await_resume() const noexcept {}
};

// Resumes right after the FixedUpdate of the next fixed step.
struct WaitFixedStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::MarkFixedStep(*h.promise().state); }
    void await_resume() const noexcept {}
};

// Tests `pred` in each later frame's routine pass and resumes the first time it is true.
template <class Pred>
struct WaitUntil {
    explicit WaitUntil(Pred p) : pred(std::move(p)) {}
    Pred pred;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        detail::MarkUntil(
            *h.promise().state,
            [](void* ctx) { return static_cast<bool>((*static_cast<Pred*>(ctx))()); }, &pred);
    }
    void await_resume() const noexcept {}
};
template <class Pred>
WaitUntil(Pred) -> WaitUntil<Pred>;

} // namespace platform

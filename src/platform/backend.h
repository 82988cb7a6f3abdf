// The seam between the engine and the operating system. One backend is active per run: the
// headless one (tests, benchmarks, --headless) or a desktop one. backend_template.cpp is the
// compiling skeleton of what a new port has to supply.
#pragma once

#include "platform/input.h"

#include <array>
#include <cstddef>

namespace platform {

struct BackendEvent {
    enum class Kind : unsigned char { Quit, Focus, Pointer };
    Kind kind = Kind::Quit;
    bool focused = false;
    PointerEvent pointer{};
};

// Fixed capacity, so polling never allocates. Events beyond it are dropped and counted.
class BackendEventQueue {
public:
    static constexpr std::size_t CAPACITY = 256;

    bool Push(const BackendEvent& e) {
        if (_count == CAPACITY) {
            ++_dropped;
            return false;
        }
        _events[_count++] = e;
        return true;
    }
    void Clear() { _count = 0; }
    std::size_t size() const { return _count; }
    bool empty() const { return _count == 0; }
    const BackendEvent& operator[](std::size_t i) const { return _events[i]; }
    const BackendEvent* begin() const { return _events.data(); }
    const BackendEvent* end() const { return _events.data() + _count; }
    std::size_t dropped() const { return _dropped; }

private:
    std::array<BackendEvent, CAPACITY> _events{};
    std::size_t _count = 0;
    std::size_t _dropped = 0;
};

class Backend {
public:
    virtual ~Backend() = default;

    // Appends this frame's quit, focus and pointer events.
    virtual void PollEvents(BackendEventQueue& queue) = 0;
    // Seconds since the previous frame (the engine caps measured values at maximumDeltaTime).
    virtual double FrameDelta(int targetFrameRate) = 0;
    virtual void Render() = 0;
    virtual void Shutdown() = 0;
    // Headless frames last exactly 1/targetFrameRate.
    virtual bool IsHeadless() const { return false; }
};

} // namespace platform

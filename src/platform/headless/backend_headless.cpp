// Headless backend: deterministic frame times and scripted events.
#include "platform/headless/backend_headless.h"

namespace platform {

// Injected events gather in _pending until PollEvents pushes them to the caller's queue and clears
// them, so none is handed over twice. FrameDelta reads no clock: the step depends on the target
// rate alone.
void HeadlessBackend::PollEvents(BackendEventQueue& queue) {
    for (const BackendEvent& e : _pending) queue.Push(e);
    _pending.Clear();
}

double HeadlessBackend::FrameDelta(int targetFrameRate) {
    // A target of 50 gives 0.02 seconds.
    return targetFrameRate > 0 ? 1.0 / targetFrameRate : 1.0 / 60.0;
}

void HeadlessBackend::InjectQuit() {
    _pending.Push(BackendEvent{BackendEvent::Kind::Quit, false, {}});
}

void HeadlessBackend::InjectFocus(bool focused) {
    _pending.Push(BackendEvent{BackendEvent::Kind::Focus, focused, {}});
}

void HeadlessBackend::InjectPointer(const PointerEvent& e) {
    _pending.Push(BackendEvent{BackendEvent::Kind::Pointer, false, e});
}

std::unique_ptr<Backend> CreateHeadlessBackend() {
    return std::make_unique<HeadlessBackend>();
}

} // namespace platform

// Wait bookkeeping shared by the routine awaitables and the engine's routine passes.
#include "platform/routine.h"

#include "platform/time.h"

namespace platform::detail {
namespace {
FramePhase gPhase = FramePhase::Idle;
}

FramePhase CurrentPhase() {
    return gPhase;
}
void SetPhase(FramePhase phase) {
    gPhase = phase;
}

void MarkNextFrame(RoutineState& s) {
    s.wait = WaitKind::NextFrame;
    s.waitFrame = MutableTime().frameCount;
}

void MarkSeconds(RoutineState& s, float seconds) {
    s.wait = WaitKind::Seconds;
    s.waitFrame = MutableTime().frameCount;
    s.waitStart = MutableTime().time;
    // NaN and negatives behave as 0: one yield.
    s.waitSeconds = seconds > 0.0f ? static_cast<double>(seconds) : 0.0;
}

void MarkEndOfFrame(RoutineState& s) {
    s.wait = WaitKind::EndOfFrame;
    // Before this frame's end-of-frame pass: this frame; during or after it (or between frames):
    // the next one.
    const std::int64_t frame = MutableTime().frameCount;
    const bool beforeEnd = gPhase != FramePhase::Idle && gPhase < FramePhase::EndOfFrame;
    s.waitFrame = beforeEnd ? frame : frame + 1;
}

void MarkFixedStep(RoutineState& s) {
    s.wait = WaitKind::FixedStep;
    s.waitFixedStep = MutableTime().fixedStepCount;
}

void MarkUntil(RoutineState& s, bool (*fn)(void*), void* ctx) {
    s.wait = WaitKind::Until;
    s.waitFrame = MutableTime().frameCount;
    s.untilFn = fn;
    s.untilCtx = ctx;
}

} // namespace platform::detail

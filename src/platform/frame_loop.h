// Who drives the frames of a windowed run. On the desktop the run's own loop calls the step
// until it says stop; a browser owns the loop itself (one step per animation frame) and must
// never be blocked, so its backend installs a driver that hands the step over and returns at
// once. Whatever the step needs must therefore outlive the call that started the loop.
#pragma once

#include <functional>

namespace platform {

// One frame of the run; false when the run is over.
using FrameStep = std::function<bool()>;
using FrameLoopDriver = void (*)(FrameStep step);

// Null restores the blocking loop.
void SetFrameLoopDriver(FrameLoopDriver driver);
// True when a driver is installed: RunFrameLoop then returns before the run has ended.
bool FrameLoopIsExternal();
// Runs the step until it returns false (blocking loop), or hands it to the installed driver.
void RunFrameLoop(FrameStep step);

} // namespace platform

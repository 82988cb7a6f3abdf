// The blocking frame loop and the seam a browser backend replaces it through.
#include "platform/frame_loop.h"

namespace platform {
namespace {
FrameLoopDriver gDriver = nullptr;
} // namespace

void SetFrameLoopDriver(FrameLoopDriver driver) {
    gDriver = driver;
}

bool FrameLoopIsExternal() {
    return gDriver != nullptr;
}

void RunFrameLoop(FrameStep step) {
    if (gDriver != nullptr) {
        gDriver(std::move(step));
        return;
    }
    while (step()) {}
}

} // namespace platform

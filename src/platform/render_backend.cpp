// Holder of the desktop backend factory, and the frame statistics line.
#include "platform/render_backend.h"

#include <fmt/format.h>

namespace platform {
namespace {
// Keeps the one desktop backend factory and formats the frame statistics. The factory is a
// function-local static, built on first use, so it can be installed even during static
// initialisation.
DesktopBackendFactory& Factory() {
    static DesktopBackendFactory factory;
    return factory;
}
} // namespace

void SetDesktopBackendFactory(DesktopBackendFactory factory) {
    Factory() = std::move(factory);
}

const DesktopBackendFactory& GetDesktopBackendFactory() {
    return Factory();
}

std::string FrameStatisticsLine(const RenderStatistics& s) {
    // 4260 draw calls over 300 frames give 14.2; a run without frames gives 0.0 instead of
    // dividing by zero.
    const double perFrame =
        s.frames > 0 ? static_cast<double>(s.drawCalls) / static_cast<double>(s.frames) : 0.0;
    return fmt::format("frame statistics: {} frames, {} kept, {} capture{}, {:.1f} draw calls a "
                       "frame{}",
                       s.frames, s.kept, s.captures, s.captures == 1 ? "" : "s", perFrame,
                       s.keptOff ? ", still scene off" : "");
}

} // namespace platform

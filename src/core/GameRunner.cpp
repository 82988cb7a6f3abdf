// Runs the game. Placeholder until the engine loop lands.
#include "core/Commands.h"
#include "platform/log.h"

namespace Quavelo {
int RunGame(const GameRunOptions& options) {
    (void)options;
    platform::Log::Error("boot", "engine not built yet");
    return 1;
}
} // namespace Quavelo

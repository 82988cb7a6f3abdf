// `quavelo content ...` tools. Placeholder until the content loader lands.
#include "core/Commands.h"

#include <CLI/CLI.hpp>

namespace Quavelo {
void AddContentCommands(CLI::App& app, int& exitCode) {
    (void)app, (void)exitCode;
}
} // namespace Quavelo

// `quavelo save ...` tools. Placeholder until the save-file tools land.
#include "core/Commands.h"

#include <CLI/CLI.hpp>

namespace Quavelo {
void AddSaveCommands(CLI::App& app, int& exitCode) {
    (void)app, (void)exitCode;
}
} // namespace Quavelo

// `quavelo sim`: the real game start-up, headless, stepped at a long frame on a game-following
// clock, played by the greedy bot for a number of simulated hours; writes the hourly table, the
// CSV, the SVG and a real save.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Sim {

struct SimOptions {
    double hours = 0.0;
    std::uint64_t seed = 1;
    std::optional<std::string> continent;
    std::string out = "sim-out";
    double step = 5.0;
    bool ads = false;
};

// The process exit code: 0, 1 (runtime failure), 2 (bad arguments, e.g. an unknown continent).
int Run(const SimOptions& options);

} // namespace Sim

#!/usr/bin/env bash
# Installs what is missing, builds the release binary and starts the game in a window.
# Extra arguments go to quavelo (for example --data-dir DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup-debian.sh
export CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
cmake --preset release
cmake --build --preset release --target quavelo
exec build/release/quavelo "$@"

#!/usr/bin/env bash
# Installs what is missing, then configures, builds and runs every test (debug preset).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup-debian.sh
export CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
export CTEST_PARALLEL_LEVEL="${CTEST_PARALLEL_LEVEL:-$(nproc)}"
cmake --workflow --preset debug

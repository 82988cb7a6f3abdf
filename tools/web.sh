#!/usr/bin/env bash
# Installs what is missing, builds the browser version (the `web` preset: Debian's emscripten,
# WebGL 2) into build/web/ and serves it on http://127.0.0.1:8080 until Ctrl-C.
# --build-only builds and stops (CI, the browser tests).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup-debian.sh
# emcc's JS optimiser needs Debian's acorn, which a node that is not Debian's only finds here.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
export CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
cmake --preset web
cmake --build --preset web
if [ "${1:-}" = "--build-only" ]; then exit 0; fi
echo "web: serving build/web on http://127.0.0.1:8080 (Ctrl-C stops)"
exec python3 -m http.server 8080 --bind 127.0.0.1 --directory build/web

#!/usr/bin/env bash
# Installs everything Quavelo needs on a Debian 12 machine: compiler, build tools, libraries,
# the test peers (Mono for the save format, sox to read rendered sound cues), the browser build
# (emscripten, with Debian's acorn for its JS optimiser) and its tests (chromium, npm for
# puppeteer-core). Safe to run again: apt skips what is already there.
set -euo pipefail

PACKAGES=(
  g++ cmake ninja-build pkg-config clang-format
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libglm-dev libstb-dev libsdl2-dev
  libgles-dev libegl-dev libgl1-mesa-dri fonts-dejavu-core
  libcli11-dev libfmt-dev clang libclang-rt-14-dev ccache
  mono-mcs mono-runtime libmono-system-runtime-serialization4.0-cil
  sox
  xvfb xauth
  emscripten node-acorn chromium
)
# A machine whose node is not Debian's brings its own npm, and Debian's npm conflicts with it.
if ! command -v npm >/dev/null 2>&1; then
  PACKAGES+=(npm)
fi

SUDO=()
if [ "$(id -u)" -ne 0 ]; then
  SUDO=(sudo)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -eq 0 ]; then
  echo "setup-debian: all packages present"
  exit 0
fi

echo "setup-debian: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update
"${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${PACKAGES[@]}"

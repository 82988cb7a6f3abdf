#!/usr/bin/env bash
# Formats every C++ file we own in place with the committed .clang-format.
set -euo pipefail
cd "$(dirname "$0")/.."
find src tests bench tools fuzz -name '*.cpp' -o -name '*.h' 2>/dev/null | xargs -r clang-format -i

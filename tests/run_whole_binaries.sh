#!/usr/bin/env bash
# Runs every test binary of a build as one whole process, then shuffled twice, so no case passes
# only because ctest gives each case a process of its own: run_whole_binaries.sh BUILD_DIR
set -euo pipefail
build="${1:?usage: run_whole_binaries.sh BUILD_DIR}"
cd "$(dirname "$0")/.."
export QUAVELO_TEST_TMP="${QUAVELO_TEST_TMP:-$(mktemp -d)}"
export SDL_VIDEODRIVER=offscreen
failed=()
for bin in "$build"/tests/*_tests; do
    name=$(basename "$bin")
    for args in "" "--gtest_shuffle --gtest_repeat=2"; do
        # shellcheck disable=SC2086
        if ! "$bin" --gtest_brief=1 $args > "$QUAVELO_TEST_TMP/$name.log" 2>&1; then
            echo "whole-binaries: $name $args failed; its log:" >&2
            grep -E '^\[  FAILED  \]|Failure' "$QUAVELO_TEST_TMP/$name.log" | head -20 >&2
            failed+=("$name")
            break
        fi
    done
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "whole-binaries: ${#failed[@]} binaries failed as one process: ${failed[*]}" >&2
    exit 1
fi
echo "whole-binaries: every test binary passed as one process and shuffled"

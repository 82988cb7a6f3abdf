#!/usr/bin/env bash
# Runs every test binary of a build as one whole process, then shuffled twice, so no case passes
# only because ctest gives each case a process of its own: run_whole_binaries.sh BUILD_DIR
# The binaries run side by side (as many at once as there are cores); each one's own three runs
# stay in order. ctest already runs cases of different binaries at once, so they share nothing.
set -euo pipefail
build="${1:?usage: run_whole_binaries.sh BUILD_DIR}"
cd "$(dirname "$0")/.."
export QUAVELO_TEST_TMP="${QUAVELO_TEST_TMP:-$(mktemp -d)}"
export SDL_VIDEODRIVER=offscreen
results="$(mktemp -d)"

run_one() {
    local bin="$1" name args
    name=$(basename "$bin")
    for args in "" "--gtest_shuffle --gtest_repeat=2"; do
        # shellcheck disable=SC2086
        if ! "$bin" --gtest_brief=1 $args > "$QUAVELO_TEST_TMP/$name.log" 2>&1; then
            {
                echo "whole-binaries: $name $args failed; its log:"
                grep -E '^\[  FAILED  \]|Failure' "$QUAVELO_TEST_TMP/$name.log" | head -20
            } > "$results/$name.failed"
            return
        fi
    done
}

jobs_max=$(nproc)
for bin in "$build"/tests/*_tests; do
    while [ "$(jobs -rp | wc -l)" -ge "$jobs_max" ]; do wait -n || true; done
    run_one "$bin" &
done
wait

failed=()
for f in "$results"/*.failed; do
    [ -e "$f" ] || continue
    cat "$f" >&2
    failed+=("$(basename "$f" .failed)")
done
rm -rf "$results"
if [ ${#failed[@]} -gt 0 ]; then
    echo "whole-binaries: ${#failed[@]} binaries failed as one process: ${failed[*]}" >&2
    exit 1
fi
echo "whole-binaries: every test binary passed as one process and shuffled"

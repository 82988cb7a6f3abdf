#!/usr/bin/env bash
# CI fuzz step: builds the libFuzzer targets (fuzz preset), replays the committed crash
# regressions through each, then fuzzes each target for FUZZ_SECONDS (60 by default) from the
# sample saves. Any crash, leak or sanitizer report fails the run; new crash inputs are left in
# the build folder for a regression file.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-60}"
build="${FUZZ_BUILD_DIR:-build/fuzz}"
targets=(nrbf_decode_fuzz save_roundtrip_fuzz)

cmake --preset fuzz -B "$build" >/dev/null
cmake --build "$build" --target "${targets[@]}"

shopt -s nullglob
regressions=(fuzz/regressions/*)
for target in "${targets[@]}"; do
    binary="$build/fuzz/$target"
    if ((${#regressions[@]})); then
        echo "fuzz: $target replays ${#regressions[@]} regression inputs"
        "$binary" -malloc_limit_mb=64 "${regressions[@]}"
    fi
    corpus="$build/corpus/$target"
    mkdir -p "$corpus" "$build/crashes"
    cp tests/core/saves/fixtures/*.dat "$corpus/"
    echo "fuzz: $target for ${seconds} s"
    log="$build/$target.log"
    if ! "$binary" -max_total_time="$seconds" -max_len=65536 -malloc_limit_mb=64 \
        -dict=fuzz/nrbf.dict -artifact_prefix="$build/crashes/$target-" -print_final_stats=1 \
        "$corpus" >"$log" 2>&1; then
        tail -n 80 "$log"
        echo "fuzz: $target failed; the input is in $build/crashes" >&2
        exit 1
    fi
    tail -n 12 "$log"
done

#!/usr/bin/env bash
# Start-to-first-frame of quavelo binaries in a real X11 window: each binary is started RUNS
# times (7 unless told) from a fresh data folder under one Xvfb, with the probe preloaded
# (bench/first_frame/first_frame_probe.cpp), which reports the milliseconds from launch to
# the end of the first present (and the CPU time used by then) and ends the process there.
# Prints each run and the medians.
# Usage: first_frame.sh PROBE.so QUAVELO... (RUNS=7, DISPLAY_NUMBER=:NN to use a running X
# server instead of starting one). The glyph page cache is the user's own: the first run of
# a new binary may bake it, later runs read it, as a player's second start does.
set -euo pipefail
probe="$(realpath "${1:?usage: first_frame.sh PROBE.so QUAVELO...}")"
shift
[ $# -gt 0 ] || { echo "first_frame: no binary given" >&2; exit 2; }
runs="${RUNS:-7}"
work="$(mktemp -d)"
server=""
cleanup() {
    [ -z "$server" ] || kill "$server" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
if [ -n "${DISPLAY_NUMBER:-}" ]; then
    display="$DISPLAY_NUMBER"
else
    display=":$((90 + RANDOM % 400))"
    Xvfb "$display" -screen 0 1280x1024x24 >/dev/null 2>&1 &
    server=$!
    sleep 1
fi
for quavelo in "$@"; do
    times=()
    cpus=()
    for ((i = 0; i < runs; i++)); do
        data="$work/data-$i"
        rm -rf "$data"
        t0=$(date +%s%N)
        line=$(env -u SDL_VIDEODRIVER DISPLAY="$display" LD_PRELOAD="$probe" QUAVELO_PROBE_T0="$t0" \
            QUAVELO_PROBE_EXIT=1 "$quavelo" --data-dir "$data" 2>&1 | grep '^first-frame-ms ' || true)
        [ -n "$line" ] || { echo "first_frame: $quavelo presented no frame" >&2; exit 1; }
        read -r _ ms _ cpu <<<"$line"
        times+=("$ms")
        cpus+=("$cpu")
    done
    median() { printf '%s\n' "$@" | sort -n | sed -n "$((($# + 1) / 2))p"; }
    echo "first_frame: $quavelo: wall ${times[*]} ms; median $(median "${times[@]}") ms"
    echo "first_frame: $quavelo: cpu ${cpus[*]} ms; median $(median "${cpus[@]}") ms"
done

#!/usr/bin/env bash
# The game in a real X11 window (Xvfb, through xvfb-run) rather than SDL's offscreen driver:
# two starts from fresh data folders, 300 frames each, then the runner's own quit. Each must
# keep its still scene (no "still scene not kept" in the log) and count kept frames in the
# frame statistics line; the first start bakes the glyph page and keeps it, the second reads
# it. The first start's context comes through EGL (the game's choice), the second's through
# GLX, whose window buffers no texture matches (so the copy takes its own target). With the
# desktop test binary given, its kept-against-drawn picture test runs in both kinds of window.
# Usage: window_run.sh QUAVELO [LOG_DIR [PLATFORM_DESKTOP_TESTS]]. Needs xvfb-run (Debian
# packages xvfb and xauth).
set -euo pipefail
quavelo="$(realpath "${1:?usage: window_run.sh QUAVELO [LOG_DIR [PLATFORM_DESKTOP_TESTS]]}")"
logs="${2:-$(mktemp -d)}"
frames=300
mkdir -p "$logs"
command -v xvfb-run >/dev/null || { echo "window_run: xvfb-run missing (Debian package xvfb)" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# Each xvfb-run starts its own server; -noreset keeps it from resetting when the last window
# closes, which would refuse a client that connects at that moment (the test binary's second
# window). A glyph cache of its own, so the first start is sure to bake and the second to read.
export XDG_CACHE_HOME="$work/cache"
# Mesa's software driver keeps allocations until exit; a sanitizer build must not fail on them.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"

passed=0
failed=0
check() { # NAME LOG WHAT: one failed check of a start
    echo "window_run: FAILED $1: $3 (log: $2)" >&2
    bad=1
}

for start in first second; do
    log="$logs/window-$start.log"
    bad=0
    status=0
    case "$start" in
        first) egl=1 ;;
        second) egl=0 ;;
    esac
    # Consent is given up front: a window's first start otherwise waits for the player's Accept.
    env -u SDL_VIDEODRIVER SDL_VIDEO_X11_FORCE_EGL=$egl timeout 300 \
        xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" \
        "$quavelo" --data-dir "$work/data-$start" --consent accept --frames "$frames" >"$log" 2>&1 || status=$?
    [ "$status" -eq 0 ] || check "$start start" "$log" "exit status $status"
    grep -q "video driver x11" "$log" || check "$start start" "$log" "no X11 window was opened"
    if grep -q "still scene not kept" "$log"; then
        check "$start start" "$log" "$(grep -m1 'still scene not kept' "$log")"
    fi
    line="$(grep -m1 'render: frame statistics:' "$log" || true)"
    # "frame statistics: 304 frames, 298 kept, 1 capture, ..."
    drawn="$(sed -n 's/.*frame statistics: \([0-9]*\) frames.*/\1/p' <<<"$line")"
    kept="$(sed -n 's/.*frames, \([0-9]*\) kept.*/\1/p' <<<"$line")"
    if [ -z "$drawn" ] || [ -z "$kept" ]; then
        check "$start start" "$log" "no frame statistics line"
    elif [ "$drawn" -lt "$frames" ] || [ $((kept * 2)) -lt "$drawn" ]; then
        # The fresh game's camera rests on the first passage: most frames must be kept.
        check "$start start" "$log" "$kept of $drawn frames kept"
    fi
    case "$start" in
        first) want="glyph page baked and kept" ;;
        second) want="glyph page read from" ;;
    esac
    grep -q "$want" "$log" || check "$start start" "$log" "no \"$want\" in the log"
    echo "window_run: $start start: ${line#*render: }"
    if [ "$bad" -eq 0 ]; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
done

if [ -n "${3:-}" ]; then
    for egl in 1 0; do
        log="$logs/window-still-frames-egl$egl.log"
        if env -u SDL_VIDEODRIVER QUAVELO_TEST_VIDEO_DRIVER=x11 SDL_VIDEO_X11_FORCE_EGL=$egl \
            timeout 300 xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$3" \
            --gtest_filter='Screenshot.StillFramesMatchDrawnFrames' >"$log" 2>&1; then
            passed=$((passed + 1))
        else
            echo "window_run: FAILED kept frames against drawn frames in a window (log: $log)" >&2
            failed=$((failed + 1))
        fi
    done
fi

echo "window_run: $passed passed, $failed failed"
[ "$failed" -eq 0 ]

#!/bin/sh
# Renders the coin at two rates and reads them back with sox: rate, channels, and the length
# `quavelo audio list` states. Exit 77 (skipped) without sox.
# usage: render_coin.sh QUAVELO TMP_DIR
set -eu
bin=$1 dir=$2
command -v sox >/dev/null 2>&1 || { echo "sox not installed"; exit 77; }
mkdir -p "$dir"
length=$("$bin" audio list | awk '$1 == "coin" { print $2 }')
for rate in 48000 22050; do
  "$bin" audio render coin "$dir/coin-$rate.wav" --rate "$rate"
  test "$(sox --i -r "$dir/coin-$rate.wav")" = "$rate"
  test "$(sox --i -c "$dir/coin-$rate.wav")" = 1
  samples=$(sox --i -s "$dir/coin-$rate.wav")
  # The stated length, to the sample.
  awk -v s="$samples" -v r="$rate" -v l="$length" \
    'BEGIN { d = s / r - l; if (d < 0) d = -d; exit !(d < 0.5 / r + 0.0005) }'
done

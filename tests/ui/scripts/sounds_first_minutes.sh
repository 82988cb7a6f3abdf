#!/bin/sh
# A player's first two and a half minutes with the tutorial skipped (it would hide the upgrade
# buttons), headless: taps, coins, a refused and a bought upgrade, a level claim, then the Sound
# switch off. Every cue must be logged, in frame order, and
# nothing may play after the switch.
# usage: sounds_first_minutes.sh QUAVELO DATA_DIR SCRIPT
set -eu
bin=$1 data=$2 script=$3
rm -rf "$data"
mkdir -p "$(dirname "$data")"
"$bin" --headless --frames 9000 --skip-tutorials --data-dir "$data" --script "$script" >/dev/null 2>"$data.log"
grep -q 'audio: headless output' "$data.log"
for cue in tap coin error purchase click levelup; do
  grep -q "audio: play $cue\$" "$data.log" || { echo "no 'audio: play $cue'"; exit 1; }
done
# The frame of a line is its second field.
first() { grep "$1" "$data.log" | head -n 1 | cut -d' ' -f2; }
tap=$(first 'audio: play tap') purchase=$(first 'audio: play purchase')
levelup=$(first 'audio: play levelup') off=$(first 'audio: sound off')
[ -n "$off" ] || { echo "the switch never turned the sound off"; exit 1; }
[ "$tap" -lt 40 ] || { echo "first tap at frame $tap"; exit 1; }
[ "$purchase" -lt "$levelup" ] && [ "$levelup" -lt "$off" ] ||
  { echo "out of order: purchase $purchase, levelup $levelup, off $off"; exit 1; }
after=$(awk -v off="$off" '$2 > off && /audio: play/' "$data.log" | wc -l)
[ "$after" -eq 0 ] || { echo "$after plays after the switch went off at frame $off"; exit 1; }
grep -q '"SoundSetting": *{"int": *0}' "$data"/*.json || { echo "SoundSetting 0 not saved"; exit 1; }

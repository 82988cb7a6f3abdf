#!/usr/bin/env bash
# Every fixture packed by us survives dump -> pack -> dump byte for byte, and a truncated file
# makes `save dump` exit 1 naming the offset.
set -euo pipefail
quavelo="$1" fixtures="$2" work="$3"
rm -rf "$work" && mkdir -p "$work"
for j in "$fixtures"/*.json; do
  f="$work/$(basename "${j%.json}").dat"
  "$quavelo" save pack "$j" "$f"
  "$quavelo" save dump "$f" > "$work/j.json"
  "$quavelo" save pack "$work/j.json" "$work/g.dat"
  cmp "$f" "$work/g.dat"
  head -c 120 "$f" > "$work/cut.dat"
  set +e
  "$quavelo" save dump "$work/cut.dat" > /dev/null 2> "$work/err.txt"
  rc=$?
  set -e
  [ "$rc" -eq 1 ] || { echo "truncated dump exited $rc"; exit 1; }
  grep -q "offset 0x" "$work/err.txt" || { echo "no offset in: $(cat "$work/err.txt")"; exit 1; }
done
echo "round trip ok"

#!/usr/bin/env bash
# Cross-checks our save files against Mono's BinaryFormatter through the C# peer.
#   read:  the peer writes samples, `quavelo save dump` must equal `peer.exe dump` in value, and
#          the samples with null strings must pack back to the peer's very bytes
#   write: each fixture's JSON is packed by us, then the peer must dump it equal to our dump;
#          each committed fixture file (Mono's or one the game wrote) must dump equal in both
# Exits 77 (skipped) when the peer is missing, unless CI=true, where that is a failure.
set -euo pipefail
mode="$1" quavelo="$2" peer_dir="$3" fixtures="$4" work="$5"

if [ ! -f "$peer_dir/peer.exe" ] || ! command -v mono >/dev/null; then
  if [ "${CI:-}" = "true" ]; then
    echo "FAIL: the mono peer is not built (need mono-mcs, mono-runtime)" >&2
    exit 1
  fi
  echo "SKIP: mono peer not available (install mono-mcs mono-runtime libmono-system-runtime-serialization4.0-cil)"
  exit 77
fi

same() { # two JSON files equal as values (numbers compared exactly)
  python3 - "$1" "$2" <<'PY'
import json, sys
a = json.load(open(sys.argv[1]))
b = json.load(open(sys.argv[2]))
sys.exit(0 if a == b else 1)
PY
}

rm -rf "$work" && mkdir -p "$work"
status=0
case "$mode" in
read)
  mono "$peer_dir/peer.exe" gen "$work/gen"
  for f in "$work"/gen/*.dat; do
    "$quavelo" save dump "$f" > "$work/ours.json"
    mono "$peer_dir/peer.exe" dump "$f" > "$work/theirs.json"
    if same "$work/ours.json" "$work/theirs.json"; then echo "ok   $(basename "$f")"
    else echo "DIFF $(basename "$f")"; diff <(python3 -m json.tool "$work/ours.json") <(python3 -m json.tool "$work/theirs.json") || true; status=1; fi
    case "$f" in *_nulls.dat) # null strings must be written back as Mono wrote them
      "$quavelo" save pack "$work/ours.json" "$work/packed.dat"
      if cmp -s "$f" "$work/packed.dat"; then echo "ok   $(basename "$f") packs back byte for byte"
      else echo "DIFF $(basename "$f") packs back to other bytes"; status=1; fi ;;
    esac
  done ;;
write)
  for j in "$fixtures"/*.json; do
    out="$work/$(basename "${j%.json}").dat"
    "$quavelo" save pack "$j" "$out"
    "$quavelo" save dump "$out" > "$work/ours.json"
    mono "$peer_dir/peer.exe" dump "$out" > "$work/theirs.json"
    if same "$work/ours.json" "$work/theirs.json"; then echo "ok   $(basename "$out")"
    else echo "DIFF $(basename "$out")"; status=1; fi
  done
  for f in "$fixtures"/*.dat; do
    "$quavelo" save dump "$f" > "$work/ours.json"
    mono "$peer_dir/peer.exe" dump "$f" > "$work/theirs.json"
    if same "$work/ours.json" "$work/theirs.json"; then echo "ok   fixture $(basename "$f")"
    else echo "DIFF fixture $(basename "$f")"; status=1; fi
  done ;;
esac
exit $status

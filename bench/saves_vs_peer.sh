#!/usr/bin/env bash
# Packs the full-continent fixture, runs our save benchmarks and Mono's BinaryFormatter on the
# same file in the same run, and prints ns per record and the ratio for encode and decode.
# Usage: bench/saves_vs_peer.sh [BUILD_DIR]   (default build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/release}"
peer="$build/tests/saves_peer/peer.exe"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$build/quavelo" save pack bench/fixtures/continent_full.json "$work/continent_full.dat"
echo "file: $(stat -c %s "$work/continent_full.dat") bytes"
"$build/bench/saves_bench" --benchmark_format=json --benchmark_out="$work/ours.json" \
  --benchmark_out_format=json >/dev/null
ours_enc=$(python3 -c "import json;d=json.load(open('$work/ours.json'));print([b['real_time'] for b in d['benchmarks'] if b['name']=='BM_SaveEncodeContinent'][0])")
ours_dec=$(python3 -c "import json;d=json.load(open('$work/ours.json'));print([b['real_time'] for b in d['benchmarks'] if b['name']=='BM_SaveDecodeContinent'][0])")
python3 -c "import json;d=json.load(open('$work/ours.json'))
for b in d['benchmarks']: print(b['name'], round(b['real_time'],1), b['time_unit'], {k:v for k,v in b.items() if k in ('bytes_allocated_per_decode','allocs_per_decode','bytes_allocated_per_encode','allocs_per_encode','file_bytes')})"
mono "$peer" bench "$work/continent_full.dat" 2000 > "$work/peer.txt"
peer_enc=$(awk '/encode_ns/{print $2}' "$work/peer.txt")
peer_dec=$(awk '/decode_ns/{print $2}' "$work/peer.txt")
python3 - <<PY
oe, od, pe, pd = $ours_enc, $ours_dec, $peer_enc, $peer_dec
print(f"encode: ours {oe:.0f} ns, mono {pe:.0f} ns, ratio {pe/oe:.1f}x")
print(f"decode: ours {od:.0f} ns, mono {pd:.0f} ns, ratio {pd/od:.1f}x")
PY

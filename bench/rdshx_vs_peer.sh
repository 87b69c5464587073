#!/usr/bin/env bash
# rdshx against a public SHX parser (@mlightcad/shx-parser 1.4.5 under Node), whole processes on
# the same font and text: `zyn3 run` of (setq r (rdshx TEXT ...)) against the peer drawing the same
# characters into one array of points. Medians of several rounds, time and peak memory, with each
# as a ratio to the peer's. Skips (exit 0) where node, the peer or the font is absent.
# Usage: bench/rdshx_vs_peer.sh BUILD_DIR   (ZYN_BENCH_TINY=1: one round of 1,000 characters)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build/default}
zyn3="$build/app/zyn3"
font=${ZYN_FIXTURES_DIR:-/work/shared/fixtures}/fonts/simplex.shx
peer_dir=${ZYN_SHX_PEER_DIR:-$here/.peer}
skip() { echo "rdshx_vs_peer: skipped: $*"; exit 0; }
[[ -x "$zyn3" ]] || skip "no $zyn3"
[[ -f "$font" ]] || skip "no font $font"
command -v node >/dev/null || skip "node is not installed"
if [[ ! -d "$peer_dir/node_modules/@mlightcad/shx-parser" ]]; then
  [[ -n "${ZYN_BENCH_TINY:-}" ]] && skip "the peer is not installed in $peer_dir (the tiny run needs no network)"
  command -v npm >/dev/null || skip "npm is not installed"
  mkdir -p "$peer_dir"
  (cd "$peer_dir" && npm install --no-save --no-audit --no-fund @mlightcad/shx-parser@1.4.5 >/dev/null 2>&1) ||
    skip "the peer could not be installed"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$font" "$work/SIMPLEX.SHX"
if [[ -n "${ZYN_BENCH_TINY:-}" ]]; then sizes=(1000); rounds=1; else sizes=(10000 100000); rounds=${ZYN_BENCH_ROUNDS:-7}; fi

[[ -x /usr/bin/time ]] || skip "no /usr/bin/time to measure the peak memory"
# Seconds (wall clock) and peak kB of one whole process.
measure() {
  local start=$EPOCHREALTIME
  /usr/bin/time -f "%M" -o "$work/memory" "$@" >"$work/out" 2>/dev/null
  local end=$EPOCHREALTIME
  echo "$(awk -v s="$start" -v e="$end" 'BEGIN {print e - s}') $(cat "$work/memory")"
}
median() { sort -g | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }

for n in "${sizes[@]}"; do
  python3 - "$n" "$work" <<'PY'
import sys
n, work = int(sys.argv[1]), sys.argv[2]
line = "The quick brown fox jumps over the lazy dog 0123456789 "
text = (line * (n // len(line) + 1))[:n]
open(f"{work}/text.txt", "w").write(text)
open(f"{work}/ours.lsp", "w").write(f'(setq r (rdshx "{text}" (list 0 0) 10 1 "{work}/simplex" ""))\n')
open(f"{work}/count.lsp", "w").write(f'(length (rdshx "{text}" (list 0 0) 10 1 "{work}/simplex" ""))\n')
PY
  # Both draw the same points: rdshx's list holds the end point before them.
  ours_count=$("$zyn3" eval "(load \"$work/count.lsp\")" | tail -1)
  peer_count=$(node "$here/shx_peer.mjs" "$peer_dir" "$work/SIMPLEX.SHX" "$work/text.txt" 10)
  if [[ "$ours_count" != "$((peer_count + 1))" ]]; then
    echo "rdshx_vs_peer: $n characters: rdshx gave $ours_count points, the peer $peer_count (+1 expected)"
    exit 1
  fi
  : >"$work/ours.t"; : >"$work/ours.m"; : >"$work/peer.t"; : >"$work/peer.m"
  for ((i = 0; i < rounds; ++i)); do
    read -r t m < <(measure "$zyn3" run "$work/ours.lsp"); echo "$t" >>"$work/ours.t"; echo "$m" >>"$work/ours.m"
    read -r t m < <(measure node "$here/shx_peer.mjs" "$peer_dir" "$work/SIMPLEX.SHX" "$work/text.txt" 10)
    echo "$t" >>"$work/peer.t"; echo "$m" >>"$work/peer.m"
  done
  ot=$(median <"$work/ours.t"); om=$(median <"$work/ours.m"); pt=$(median <"$work/peer.t"); pm=$(median <"$work/peer.m")
  awk -v n="$n" -v c="$peer_count" -v ot="$ot" -v pt="$pt" -v om="$om" -v pm="$pm" -v r="$rounds" 'BEGIN {
    printf "rdshx %6d characters (%d points), median of %d: rdshx %.3f s %d kB, peer %.3f s %d kB; time ratio %.2f, memory ratio %.2f\n",
      n, c, r, ot, om, pt, pm, (pt > 0 ? ot / pt : 0), (pm > 0 ? om / pm : 0) }'
done

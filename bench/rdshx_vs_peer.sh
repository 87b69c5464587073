#!/usr/bin/env bash
# rdshx against a public SHX parser (@mlightcad/shx-parser 1.4.5 under Node), whole processes on
# the same font and text: `zyn3 run` of (setq r (rdshx TEXT ...)) against the peer drawing the same
# characters into one array of points. Two texts: Latin letters in a single-byte font (simplex)
# and Chinese characters in a big font (hztxt). Medians of several rounds, time and peak memory,
# each as a ratio to the peer's. Skips (exit 0) where node, the peer or a font is absent.
# Usage: bench/rdshx_vs_peer.sh BUILD_DIR   (ZYN_BENCH_TINY=1: one round of 1,000 characters)
# ZYN_SHX_PEER_DIR: where the peer is installed (default bench/.peer, installed there when absent).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build/default}
zyn3="$build/app/zyn3"
fonts=${ZYN_FIXTURES_DIR:-/work/shared/fixtures}/fonts
peer_dir=${ZYN_SHX_PEER_DIR:-$here/.peer}
skip() { echo "rdshx_vs_peer: skipped: $*"; exit 0; }
[[ -x "$zyn3" ]] || skip "no $zyn3"
[[ -f "$fonts/simplex.shx" && -f "$fonts/hztxt.shx" ]] || skip "no fonts simplex.shx and hztxt.shx in $fonts"
command -v node >/dev/null || skip "node is not installed"
command -v python3 >/dev/null || skip "python3 is not installed"
[[ -x /usr/bin/time ]] || skip "no /usr/bin/time to measure the peak memory"
if [[ ! -d "$peer_dir/node_modules/@mlightcad/shx-parser" ]]; then
  [[ -n "${ZYN_BENCH_TINY:-}" ]] && skip "the peer is not installed in $peer_dir (the tiny run needs no network)"
  command -v npm >/dev/null || skip "npm is not installed"
  mkdir -p "$peer_dir"
  (cd "$peer_dir" && npm install --no-save --no-audit --no-fund @mlightcad/shx-parser@1.4.5 >/dev/null 2>&1) ||
    skip "the peer could not be installed"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$fonts/simplex.shx" "$work/SIMPLEX.SHX"
cp "$fonts/hztxt.shx" "$work/HZTXT.SHX"
if [[ -n "${ZYN_BENCH_TINY:-}" ]]; then sizes=(1000); rounds=1; else sizes=(10000 100000); rounds=${ZYN_BENCH_ROUNDS:-7}; fi

# Seconds (wall clock) and peak kB of one whole process.
measure() {
  local start=$EPOCHREALTIME
  /usr/bin/time -f "%M" -o "$work/memory" "$@" >"$work/out" 2>/dev/null
  local end=$EPOCHREALTIME
  echo "$(awk -v s="$start" -v e="$end" 'BEGIN {print e - s}') $(cat "$work/memory")"
}
median() { sort -g | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }

# script: KIND N writes text.txt (the characters' bytes), ours.lsp and count.lsp (GBK, as zyn3 reads).
write_texts() {
  python3 - "$1" "$2" "$work" <<'PY'
import sys
kind, n, work = sys.argv[1], int(sys.argv[2]), sys.argv[3]
if kind == "latin":
    line = "The quick brown fox jumps over the lazy dog 0123456789 "
    text = (line * (n // len(line) + 1))[:n].encode("ascii")
    big = ""
else:
    # GBK's first level of Chinese characters, rows 0xB0 to 0xD7, in order.
    text = b"".join(bytes([0xB0 + (i // 94) % 40, 0xA1 + i % 94]) for i in range(n))
    big = f"{work}/hztxt"
open(f"{work}/text.txt", "wb").write(text)
call = b'(rdshx "' + text + b'" (list 0 0) 10 1 "' + f'{work}/simplex" "{big}")'.encode()
open(f"{work}/ours.lsp", "wb").write(b"(setq r " + call + b")\n")
open(f"{work}/count.lsp", "wb").write(b"(length " + call + b")\n")
PY
}

compare() {
  local kind=$1 n=$2 font=$3 coding=$4
  write_texts "$kind" "$n"
  local peer=(node "$here/shx_peer.mjs" "$peer_dir" "$work/$font" "$work/text.txt" 10 $coding)
  # Both draw about the same points (rdshx's list holds the end point before them; the two
  # parsers break a few arcs differently): a large difference means they drew different things.
  local ours_count peer_count
  ours_count=$("$zyn3" eval "(load \"$work/count.lsp\")" | tail -1)
  peer_count=$("${peer[@]}")
  if ! awk -v a="$ours_count" -v b="$peer_count" 'BEGIN { d = a - b; exit !(b > 0 && (d < 0 ? -d : d) <= b / 100) }'; then
    echo "rdshx_vs_peer: $kind, $n characters: rdshx gave $ours_count points, the peer $peer_count"
    exit 1
  fi
  : >"$work/ours.t"; : >"$work/ours.m"; : >"$work/peer.t"; : >"$work/peer.m"
  local t m
  for ((i = 0; i < rounds; ++i)); do
    read -r t m < <(measure "$zyn3" run "$work/ours.lsp"); echo "$t" >>"$work/ours.t"; echo "$m" >>"$work/ours.m"
    read -r t m < <(measure "${peer[@]}"); echo "$t" >>"$work/peer.t"; echo "$m" >>"$work/peer.m"
  done
  awk -v k="$kind" -v n="$n" -v c="$ours_count" -v r="$rounds" -v ot="$(median <"$work/ours.t")" \
    -v om="$(median <"$work/ours.m")" -v pt="$(median <"$work/peer.t")" -v pm="$(median <"$work/peer.m")" 'BEGIN {
    printf "rdshx %-7s %6d characters (%7d points), median of %d: rdshx %.3f s %6d kB, peer %.3f s %6d kB; time ratio %.2f, memory ratio %.2f\n",
      k, n, c, r, ot, om, pt, pm, (pt > 0 ? ot / pt : 0), (pm > 0 ? om / pm : 0) }'
}

for n in "${sizes[@]}"; do
  compare latin "$n" SIMPLEX.SHX ""
  compare chinese "$n" HZTXT.SHX double
done

#!/usr/bin/env bash
# `zyn3 run` of a program whose last value is a long list nobody reads, (setq r (rdshx ...)),
# against the same program whose top-level value is nil, (progn (setq r (rdshx ...)) nil): whole
# processes, medians of several rounds, and their ratio. A run formats no value, so the two take
# the same time; a run that formatted the list would take several times as long.
# Skips (exit 0) where the font is absent.
# Usage: bench/run_unread_values.sh BUILD_DIR   (ZYN_BENCH_TINY=1: one round of 1,000 characters)
set -euo pipefail
build=${1:-build/default}
zyn3="$build/app/zyn3"
font=${ZYN_FIXTURES_DIR:-/work/shared/fixtures}/fonts/simplex.shx
skip() { echo "run_unread_values: skipped: $*"; exit 0; }
[[ -x "$zyn3" ]] || skip "no $zyn3"
[[ -f "$font" ]] || skip "no font $font"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$font" "$work/SIMPLEX.SHX"
if [[ -n "${ZYN_BENCH_TINY:-}" ]]; then n=1000; rounds=1; else n=10000; rounds=${ZYN_BENCH_ROUNDS:-7}; fi
python3 - "$n" "$work" <<'PY'
import sys
n, work = int(sys.argv[1]), sys.argv[2]
line = "The quick brown fox jumps over the lazy dog 0123456789 "
text = (line * (n // len(line) + 1))[:n]
call = f'(rdshx "{text}" (list 0 0) 10 1 "{work}/simplex" "")'
open(f"{work}/last_value.lsp", "w").write(f"(setq r {call})\n")
open(f"{work}/nil_value.lsp", "w").write(f"(progn (setq r {call}) nil)\n")
PY

seconds() {
  local start=$EPOCHREALTIME
  "$zyn3" run "$1" >/dev/null 2>&1
  local end=$EPOCHREALTIME
  awk -v s="$start" -v e="$end" 'BEGIN {print e - s}'
}
median() { sort -g | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }
: >"$work/last.t"; : >"$work/nil.t"
for ((i = 0; i < rounds; ++i)); do
  seconds "$work/last_value.lsp" >>"$work/last.t"
  seconds "$work/nil_value.lsp" >>"$work/nil.t"
done
last=$(median <"$work/last.t"); base=$(median <"$work/nil.t")
awk -v n="$n" -v r="$rounds" -v a="$last" -v b="$base" 'BEGIN {
  printf "zyn3 run, rdshx of %d characters, median of %d: last value a list %.3f s, last value nil %.3f s; ratio %.2f\n",
    n, r, a, b, (b > 0 ? a / b : 0) }'

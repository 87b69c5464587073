#!/usr/bin/env bash
# DXF loading and saving against ezdxf (Debian's python3-ezdxf), whole processes on the same file:
# `zyn3 --drawing FILE eval nil` against ezdxf.readfile(FILE), and `zyn3 --drawing FILE --save OUT
# eval nil` against readfile + saveas. The file is written by bench/make_dxf_corpus.py (R2010, a
# mix of lines, light polylines with bulges, circles, arcs, texts, inserts and points). Medians of
# several rounds, time and peak memory, each as a ratio to ezdxf's. Skips (exit 0) where ezdxf is absent.
# Usage: bench/dxf_load_vs_ezdxf.sh BUILD_DIR   (ZYN_BENCH_TINY=1: one round of 2,000 entities)
# ZYN_BENCH_ENTITIES: entity count (default 100000); ZYN_BENCH_ROUNDS: rounds (default 5).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build/default}
zyn3="$build/app/zyn3"
python=/usr/bin/python3
skip() { echo "dxf_load_vs_ezdxf: skipped: $*"; exit 0; }
[[ -x "$zyn3" ]] || skip "no $zyn3"
[[ -x "$python" ]] || skip "no $python"
"$python" -c "import ezdxf" 2>/dev/null || skip "ezdxf is not installed for $python"
[[ -x /usr/bin/time ]] || skip "no /usr/bin/time to measure the peak memory"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [[ -n "${ZYN_BENCH_TINY:-}" ]]; then n=2000; rounds=1; else n=${ZYN_BENCH_ENTITIES:-100000}; rounds=${ZYN_BENCH_ROUNDS:-5}; fi
"$python" "$here/make_dxf_corpus.py" "$n" "$work/in.dxf"
cat >"$work/peer.py" <<'PY'
import sys
import ezdxf
doc = ezdxf.readfile(sys.argv[1])
if len(sys.argv) > 2:
    doc.saveas(sys.argv[2])
PY

# Seconds (wall clock) and peak kB of one whole process.
measure() {
  local start=$EPOCHREALTIME
  /usr/bin/time -f "%M" -o "$work/memory" "$@" >"$work/out" 2>"$work/err" || { cat "$work/err" >&2; exit 1; }
  local end=$EPOCHREALTIME
  echo "$(awk -v s="$start" -v e="$end" 'BEGIN {print e - s}') $(cat "$work/memory")"
}
median() { sort -g | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }

# Both saved files must hold the same entities as the input: a save that drops some is no result.
check_saved() {
  local count
  count=$("$python" -c "import ezdxf, sys; print(len(ezdxf.readfile(sys.argv[1]).modelspace()))" "$1")
  [[ "$count" == "$n" ]] || { echo "dxf_load_vs_ezdxf: $2 saved $count entities of $n"; exit 1; }
}

compare() {
  local what=$1; shift
  local ours=("$zyn3" --drawing "$work/in.dxf") peer=("$python" "$work/peer.py" "$work/in.dxf")
  if [[ "$what" == save ]]; then ours+=(--save "$work/ours.dxf"); peer+=("$work/peer.dxf"); fi
  ours+=(eval nil)
  : >"$work/ours.t"; : >"$work/ours.m"; : >"$work/peer.t"; : >"$work/peer.m"
  local t m
  for ((i = 0; i < rounds; ++i)); do
    read -r t m < <(measure "${ours[@]}"); echo "$t" >>"$work/ours.t"; echo "$m" >>"$work/ours.m"
    read -r t m < <(measure "${peer[@]}"); echo "$t" >>"$work/peer.t"; echo "$m" >>"$work/peer.m"
  done
  if [[ "$what" == save ]]; then check_saved "$work/ours.dxf" zyn3; check_saved "$work/peer.dxf" ezdxf; fi
  awk -v w="$what" -v n="$n" -v r="$rounds" -v ot="$(median <"$work/ours.t")" -v om="$(median <"$work/ours.m")" \
    -v pt="$(median <"$work/peer.t")" -v pm="$(median <"$work/peer.m")" 'BEGIN {
    printf "dxf %-4s %7d entities, median of %d: zyn3 %.3f s %7d kB, ezdxf %.3f s %7d kB; time ratio %.3f (%.1fx faster), memory ratio %.3f\n",
      w, n, r, ot, om, pt, pm, (pt > 0 ? ot / pt : 0), (ot > 0 ? pt / ot : 0), (pm > 0 ? om / pm : 0) }'
}

echo "dxf_load_vs_ezdxf: $(stat -c %s "$work/in.dxf") bytes"
compare load
compare save

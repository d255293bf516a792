#!/usr/bin/env bash
# A formula family against the demonstration's first family, each a whole
# headless run from start to exit ("Build curves", shot to PNG): the
# formula 'sin(x) + 5*k', 4 curves of 527 points (one a pixel column) on the
# first family's plot values, against the first family's 4 curves of 455
# points. Runs alternate; the medians and their ratio are printed (goal:
# 1.2 or less), with the mean CPU time a process.
#
#   bench/formula_vs_demo.sh PLOTERRA_EXE [RUNS]     (default 40 runs each)
set -euo pipefail
exe=$(realpath "${1:?usage: formula_vs_demo.sh PLOTERRA_EXE [RUNS]}")
# shellcheck source=timing.sh
source "$(dirname "$0")/timing.sh"
runs=${2:-40}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

printf 'type 1\nwait 50\nkey F1\nkey Enter\nwait 50\nshot demo.png\n' >demo.txt
printf 'wait 50\nkey F1\nkey Enter\nwait 50\nshot formula.png\n' >formula.txt
formula=(--formula 'sin(x) + 5*k' --curves 4 --x 3.1:13.6 --y -1.1:16.1 --cross 5,10)

: >demo.us
: >formula.us
demo_cpu=0
formula_cpu=0
for ((r = 0; r < runs; ++r)); do
  timed_run demo.us demo_cpu "$exe" --headless --script demo.txt
  timed_run formula.us formula_cpu "$exe" --headless --script formula.txt "${formula[@]}"
done
[ -s demo.png ] && [ -s formula.png ] || { echo "a run wrote no PNG" >&2; exit 1; }

demo=$(median <demo.us)
ours=$(median <formula.us)
awk -v d="$demo" -v f="$ours" -v dc="$demo_cpu" -v fc="$formula_cpu" -v n="$runs" 'BEGIN {
  printf "%d runs each; per process, start to exit:\n", n
  printf "                          median wall   mean CPU\n"
  printf "first family (4 x 455):   %8.1f ms %8.1f ms\n", d / 1000, dc / n / 1000
  printf "formula (4 x 527):        %8.1f ms %8.1f ms\n", f / 1000, fc / n / 1000
  printf "ratio:                    %8.2f    %8.2f    (goal 1.2 or less)\n", f / d, fc / dc
}'

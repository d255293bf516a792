#!/usr/bin/env bash
# A table of 1 million rows and 3 curves (x and three columns, CSV, about
# 67 MB) plotted to a PNG, one process from start to exit: ploterra --data
# headless (read, "Build curves", shot) against gnuplot drawing the same
# file with lines to a 640 x 480 PNG. Runs alternate; the median wall time
# and the largest peak resident memory of each are printed with their
# ratios (goals: time 0.15 of gnuplot's or less, memory 0.25 or less).
#
#   bench/data_vs_gnuplot.sh PLOTERRA_EXE [RUNS]     (default 5 runs each)
#
# Needs gnuplot with its png terminal (Debian: gnuplot-nox) and GNU time
# (/usr/bin/time).
set -euo pipefail
exe=$(realpath "${1:?usage: data_vs_gnuplot.sh PLOTERRA_EXE [RUNS]}")
# shellcheck source=timing.sh
source "$(dirname "$0")/timing.sh"
runs=${2:-5}
command -v gnuplot >/dev/null || { echo "gnuplot is not installed" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "GNU time (/usr/bin/time) is not installed" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# Noisy sine, cosine and a slow ramp, every value with 15 digits.
awk 'BEGIN {
  srand(1)
  print "x,a,b,c"
  for (i = 0; i < 1000000; ++i) {
    x = i * 0.001
    printf "%.15g,%.15g,%.15g,%.15g\n", x, sin(x) + rand() * 0.1, 2 * cos(x), x * 0.001 + rand()
  }
}' >table.csv
size=$(stat -c %s table.csv)

printf 'key F1\nwait 50\nkey Enter\nwait 50\nshot plot.png\n' >script.txt
cat >plot.gp <<'GP'
set terminal png size 640,480
set output 'gnuplot.png'
set datafile separator ','
unset key
plot for [i=2:4] 'table.csv' using 1:i with lines
GP

# One run of a command: "seconds kilobytes" appended to the file.
measure() {
  local out=$1
  shift
  /usr/bin/time -f '%e %M' -o time.txt "$@" >/dev/null 2>&1
  cat time.txt >>"$out"
}

: >ploterra.txt
: >gnuplot.txt
for ((r = 0; r < runs; ++r)); do
  measure ploterra.txt "$exe" --headless --script script.txt --data table.csv
  measure gnuplot.txt gnuplot plot.gp
done
[ -s plot.png ] && [ -s gnuplot.png ] || { echo "a run wrote no PNG" >&2; exit 1; }

ours=$(cut -d' ' -f1 ploterra.txt | median)
theirs=$(cut -d' ' -f1 gnuplot.txt | median)
ours_kb=$(cut -d' ' -f2 ploterra.txt | sort -n | tail -n 1)
theirs_kb=$(cut -d' ' -f2 gnuplot.txt | sort -n | tail -n 1)
awk -v o="$ours" -v t="$theirs" -v om="$ours_kb" -v tm="$theirs_kb" -v n="$runs" -v s="$size" 'BEGIN {
  printf "%d runs each, 1000000 rows x 3 curves, %.1f MB; per process, start to exit:\n", n, s / 1e6
  printf "                     median wall   peak memory\n"
  printf "ploterra --data:     %8.2f s   %8.1f MB\n", o, om / 1024
  printf "gnuplot png:         %8.2f s   %8.1f MB\n", t, tm / 1024
  printf "ratio:               %8.2f      %8.2f     (goals 0.15 and 0.25 or less)\n", o / t, om / tm
}'

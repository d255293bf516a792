#!/usr/bin/env bash
# A whole headless plot of the demonstration's first family to a PNG, one
# process from start to exit, timed side by side with gnuplot drawing the
# same 4 x 455 points to a 640 x 480 PNG. Runs alternate between the two so
# that both meet the same machine load; the medians and their ratio are
# printed (goal: ploterra at 0.2 of gnuplot's time or less), and the mean
# CPU time (user + system) per process, which a busy machine disturbs less.
#
#   bench/startup_vs_gnuplot.sh PLOTERRA_EXE [RUNS]     (default 40 runs each)
#
# Needs gnuplot with its png terminal (Debian: gnuplot-nox).
set -euo pipefail
exe=$(realpath "${1:?usage: startup_vs_gnuplot.sh PLOTERRA_EXE [RUNS]}")
runs=${2:-40}
command -v gnuplot >/dev/null || { echo "gnuplot is not installed" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# The first family as the plotter draws it: the digit, then "Build curves"
# with the text as it stands, then the shot.
printf 'type 1\nwait 50\nkey F1\nkey Enter\nwait 50\nshot plot.png\n' >script.txt

# The same points for gnuplot: x from -50 by repeated addition of 0.33 while
# within [-50, 100], y = sin x + 5 i for the curves i = 0..3; one data block
# a curve, the plotter's plot range.
awk 'BEGIN {
  for (i = 0; i < 4; ++i) {
    for (x = -50.0; x <= 100.0; x += 0.33) printf "%.17g %.17g\n", x, sin(x) + 5 * i;
    printf "\n\n";
  }
}' >points.dat
points=$(grep -c . points.dat)
cat >plot.gp <<'GP'
set terminal png size 640,480
set output 'gnuplot.png'
set xrange [3.1:13.6]
set yrange [-1.1:16.1]
unset key
plot for [i=0:3] 'points.dat' index i with lines
GP

# Both clocks are read with shell builtins only: any command run for them
# would count as a child's CPU time.
# `times` prints the children's user and system time as "XmY.YYYs"; the
# sum, in microseconds, is left in CPU_US.
children_cpu() {
  local lines v total=0 sec
  times >times.txt
  mapfile -t lines <times.txt
  for v in ${lines[1]}; do
    v=${v%s}
    sec=${v#*m}
    total=$((total + (${v%%m*} * 60 + ${sec%.*}) * 1000000 + 10#${sec#*.} * 1000))
  done
  CPU_US=$total
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

: >ploterra.us
: >gnuplot.us
ours_cpu=0
theirs_cpu=0
for ((r = 0; r < runs; ++r)); do
  children_cpu
  cpu=$CPU_US
  start=${EPOCHREALTIME/./}
  "$exe" --headless --script script.txt >/dev/null
  end=${EPOCHREALTIME/./}
  echo $((end - start)) >>ploterra.us
  children_cpu
  ours_cpu=$((ours_cpu + CPU_US - cpu))
  cpu=$CPU_US
  start=${EPOCHREALTIME/./}
  gnuplot plot.gp
  end=${EPOCHREALTIME/./}
  echo $((end - start)) >>gnuplot.us
  children_cpu
  theirs_cpu=$((theirs_cpu + CPU_US - cpu))
done
[ -s plot.png ] && [ -s gnuplot.png ] || { echo "a run wrote no PNG" >&2; exit 1; }

ours=$(median <ploterra.us)
theirs=$(median <gnuplot.us)
awk -v o="$ours" -v t="$theirs" -v oc="$ours_cpu" -v tc="$theirs_cpu" -v n="$runs" \
  -v p="$points" 'BEGIN {
  printf "%d runs each, %d points; per process, start to exit:\n", n, p
  printf "                     median wall   mean CPU\n"
  printf "ploterra --headless: %8.1f ms %8.1f ms\n", o / 1000, oc / n / 1000
  printf "gnuplot png:         %8.1f ms %8.1f ms\n", t / 1000, tc / n / 1000
  printf "ratio:               %8.2f    %8.2f    (goal 0.20 or less)\n", o / t, oc / tc
}'

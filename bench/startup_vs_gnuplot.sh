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
# shellcheck source=timing.sh
source "$(dirname "$0")/timing.sh"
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

: >ploterra.us
: >gnuplot.us
ours_cpu=0
theirs_cpu=0
for ((r = 0; r < runs; ++r)); do
  timed_run ploterra.us ours_cpu "$exe" --headless --script script.txt
  timed_run gnuplot.us theirs_cpu gnuplot plot.gp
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

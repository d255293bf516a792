#!/usr/bin/env bash
# Cost at rest of the window: runs the demonstration in a real window under a
# private Xvfb and prints the CPU time it uses (all threads, from /proc) as a
# share of one core over SECONDS each, (a) with the main menu waiting, (b) with
# the input box's cursor blinking, (c) with the clock running. The goal is
# under 2% of a core each; the status is 1 when a case misses it.
#
#   bench/idle_cost.sh [PLOTERRA] [SECONDS] [SCALE]
#
# Defaults: build/ploterra, 10 s, the window's default scale 2. Needs Xvfb,
# xdotool and xwd (scripts/setup.sh installs them). Case (c) is reported as
# missing when F6 in the main menu brings up no clock in this build. The
# figures include the X client libraries' own work in the process, but not
# the X server's.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
exe=${1:-$root/build/ploterra}
seconds=${2:-10}
scale=${3:-2}
for tool in Xvfb xdotool xwd; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: run scripts/setup.sh" >&2; exit 2; }
done
[ -x "$exe" ] || { echo "no executable at $exe" >&2; exit 2; }

# shellcheck source=../scripts/xvfb_session.sh
source "$root/scripts/xvfb_session.sh"
work=$(mktemp -d)
trap 'session_stop; rm -rf "$work"' EXIT

session_start_x "$work" || exit 2
session_start_program "$work" "$exe" --mute --scale "$scale"
ticksPerSecond=$(getconf CLK_TCK)
missed=0

picture() { xwd -silent -id "$WINDOW" | md5sum; }

# Prints the share of one core the program used over the next $seconds.
measure() {
  local label=$1 before after start end
  sleep 1  # let the last change settle
  before=$(session_cpu_ticks) || { echo "the program ended" >&2; exit 2; }
  start=$(date +%s.%N)
  sleep "$seconds"
  after=$(session_cpu_ticks) || { echo "the program ended" >&2; exit 2; }
  end=$(date +%s.%N)
  awk -v label="$label" -v ticks=$((after - before)) -v hz="$ticksPerSecond" \
    -v start="$start" -v end="$end" 'BEGIN {
      share = 100 * ticks / hz / (end - start)
      printf "  %-22s %5.2f%% of a core%s\n", label, share, share < 2 ? "" : "  (goal missed)"
      exit share < 2 ? 0 : 1
    }' || missed=1
}

echo "CPU at rest in the window, scale $scale, ${seconds} s a case (goal: under 2% of one core)"
printf 1 >&"$KEYS_FD"
session_wait_window || { echo "no window" >&2; exit 2; }
xdotool windowfocus --sync "$WINDOW"
measure "main menu waiting"

xdotool key F1  # Build curves: the axes, then the input box
measure "input box blinking"

xdotool key Escape  # back to the main menu
sleep 1
menu=$(picture)
xdotool key F6
sleep 2
if [ "$(picture)" = "$menu" ]; then
  printf "  %-22s not in this build (F6 in the main menu shows no clock)\n" "clock running"
else
  measure "clock running"
fi
exit "$missed"

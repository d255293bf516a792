#!/usr/bin/env bash
# The real window end to end: the demonstration runs in its SDL window on a
# private Xvfb; xdotool types the family at the text prompt and works the
# main menu with real pointer moves, clicks and keys; after every step the
# window is dumped with xwd until it shows what the headless machine shows
# after the same steps (the same clicks at the same screen pixels), pixel for
# pixel once scaled back down; the program must end with status 1 through
# "Exit to DOS", "Quit". The headless pictures are the reference, so every
# step also waits for the window to have caught up before the next input.
#
#   window_e2e.sh PLOTERRA WINDOW_SHOT_COMPARE
#
# Status 0 passed, 1 failed, 77 skipped: only when Xvfb, xdotool or xwd is
# missing or the X server cannot start (scripts/setup.sh installs them).
#
# What is left out of the comparison, and why:
# - the text cursor's cell while the input box is open: the cursor blinks
#   in real time (50 ms on, 50 ms off), so a dump catches it either way,
#   while the headless picture is taken between two blinks;
# - nothing else: the menu hides the mouse driver's pointer, so no arrow is
#   drawn over the picture in these steps.
#
# A quick click's press and release reach the window together; the window
# holds the release until the program has read the press, which is what
# lets the input box (it looks at the mouse once a blink) see the click.
set -uo pipefail
exe=$(realpath "$1")
compare=$(realpath "$2")
root=$(cd "$(dirname "$0")/../.." && pwd)

for tool in Xvfb xdotool xwd; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIPPED: $tool is not installed (scripts/setup.sh installs it)"
    exit 77
  fi
done

# shellcheck source=../../scripts/xvfb_session.sh
source "$root/scripts/xvfb_session.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/ploterra-window.XXXXXX")
failed=1
finish() {
  session_stop
  if [ "$failed" -eq 0 ]; then
    rm -rf "$work"
  else
    echo "pictures and output kept in $work"
  fi
}
trap finish EXIT

fail() {
  echo "FAILED: $*"
  for f in stdout.txt stderr.txt; do
    [ -s "$work/$f" ] && { echo "--- program $f"; tail -n 20 "$work/$f"; }
  done
  exit 1
}

# The reference: the same steps headless, a picture after each.
cat >"$work/steps.txt" <<'EOF'
type 1
shot menu.png
move 60 18
shot row1.png
click 60 18
shot box.png
click 60 18
shot curves.png
key Esc
shot back.png
move 60 38
shot row2.png
move 60 18
shot row1-large.png
move 60 38
key Esc
shot confirm.png
key Esc
EOF
(cd "$work" && "$exe" --headless --script steps.txt >headless.txt 2>&1)
status=$?
[ "$status" -eq 1 ] || fail "the headless run ended with status $status, not 1"

if ! session_start_x "$work"; then
  echo "SKIPPED: the X server did not start"
  failed=0
  exit 77
fi
unset SDL_VIDEODRIVER
# Under LeakSanitizer: what system libraries keep is theirs.
export LSAN_OPTIONS="suppressions=$root/tests/window/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
session_start_program "$work" "$exe" --mute --scale 2

# Window pixel at the middle of screen pixel (x, y): the picture is centred
# and enlarged by a whole factor.
factor=1
window_x() { echo $(((WINDOW_WIDTH - 640 * factor) / 2 + $1 * factor + factor / 2)); }
window_y() { echo $(((WINDOW_HEIGHT - 480 * factor) / 2 + $1 * factor + factor / 2)); }
point() { xdotool mousemove --window "$WINDOW" "$(window_x "$1")" "$(window_y "$2")"; }

# Waits until the window shows the headless picture NAME (up to 20 s).
expect() {
  local name=$1 result="" deadline=$((SECONDS + 20))
  shift
  while ((SECONDS < deadline)); do
    kill -0 "$PROGRAM_PID" 2>/dev/null || fail "the program ended before showing $name"
    if xwd -silent -id "$WINDOW" >"$work/window.xwd" 2>/dev/null; then
      result=$("$compare" "$work/window.xwd" "$work/$name" "$@" 2>&1) && {
        echo "ok: $name (${SECONDS} s)"
        return
      }
    fi
    sleep 0.05
  done
  "$compare" "$work/window.xwd" "$work/$name" "$@" --save "$work/window-${name}" >/dev/null 2>&1
  fail "the window does not show $name: $result"
}
# The text cursor's cell in the input box (see above).
cursor_cell=(--ignore 124,16,132,24)

printf 1 >&"$KEYS_FD"  # the first family, at the text prompt
session_wait_window || fail "no window appeared"
factor=$((WINDOW_WIDTH / 640 < WINDOW_HEIGHT / 480 ? WINDOW_WIDTH / 640 : WINDOW_HEIGHT / 480))
((factor >= 1)) || fail "the window is ${WINDOW_WIDTH}x${WINDOW_HEIGHT}"
xdotool windowfocus --sync "$WINDOW" || fail "the window cannot take the keyboard"

expect menu.png      # the main menu, its first row under the pointer
point 60 18          # onto "Build curves"
expect row1.png
xdotool click 1      # choose it: the axes, then the input box
expect box.png "${cursor_cell[@]}"
xdotool click 1      # accept the shift: the curves, the input box again
expect curves.png "${cursor_cell[@]}"
xdotool key Escape   # close the box: the main menu comes back
expect back.png
point 60 38          # onto "Put markers"
expect row2.png
# A larger window: the picture at three times the size, centred, the rest
# black, and the pointer still lands on the screen pixels it is put on.
xdotool windowmove --sync "$WINDOW" 0 0 windowsize --sync "$WINDOW" 1940 1450
session_wait_window || fail "the window is gone after resizing"
((WINDOW_WIDTH == 1940 && WINDOW_HEIGHT == 1450)) ||
  fail "resized to ${WINDOW_WIDTH}x${WINDOW_HEIGHT}, not 1940x1450"
factor=3
point 60 18
expect row1-large.png
point 60 38
expect row2.png
xdotool key Escape   # "Exit to DOS": the confirmation
expect confirm.png
xdotool key Escape   # "Quit"
session_wait_exit 10
[ "$PROGRAM_STATUS" -eq 1 ] || fail "the program ended with status $PROGRAM_STATUS, not 1"
echo "ok: ended with status 1"
failed=0

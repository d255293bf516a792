#!/usr/bin/env bash
# The real window end to end: the demonstration runs in its SDL window on a
# private Xvfb; the window shows the text screen from the start, xdotool
# types the family into it and works every tool with real pointer moves,
# clicks and keys; after every action the window is dumped with xwd until it
# shows what the headless machine shows after the same script lines (the
# same clicks at the same screen pixels), pixel for pixel once scaled back
# down (the text screen's 400 rows, which the window stretches, as the
# window's own scaling shows them); the program must end with status 1
# through "Exit to DOS", "Quit". The headless pictures are the reference, so
# every step also waits for the window to have caught up before the next
# input. Then a session recorded with --record and ended by SIGTERM is
# replayed headless: its last picture is the window's.
#
#   window_e2e.sh PLOTERRA WINDOW_SHOT_COMPARE
#
# Status 0 passed, 1 failed, 77 skipped: only when Xvfb, xdotool or xwd is
# missing or the X server cannot start (scripts/setup.sh installs them).
#
# What is left out of the comparison, and why (the field after "|" in the
# actions below):
# - a text cursor's cell: the cursor blinks in real time (50 ms on, 50 ms
#   off), so a dump catches it either way, while the headless picture is
#   taken between two blinks;
# - the clock's face, whose hands show the real time, and the pointer's
#   arrow, which the window draws over the picture while the clock shows it.
#
# A quick click's press and release reach the window together; the mouse
# driver holds each button state for a program that is watching the mouse
# until it has read it, which is what lets the input box (it looks at the
# mouse once a blink) see the click.
#
# Then clicks the program was not watching for: a button held while the
# screen changes mode and released in the main menu (the release must reach
# the program), a click during the clock's opening tune and a double click on
# a warning that waits for a key (both gone: the window must show what the
# headless machine shows without them). Last, a session whose pointer moves
# while the program waits on keys is recorded and replayed: the replay's
# speaker log must follow the window's own speaker changes (which the
# recording keeps as comments) within 50 ms.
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

# The actions, each a headless script line; the window gets the same through
# xdotool, and after each one must show what the headless machine shows.
# A field after "|" is left out of the comparison (see above): the text
# cursor's cell, the clock's face (its hands show the real time), the
# pointer's arrow where a tool shows the pointer. "wait MS" lines only pass
# time; "resize" only resizes the window and "fullscreen" presses F11 (the
# picture stays the same).
cursor_cell="124,16,132,24"
actions=(
  "type 1"                # the first family, typed into the window at the text prompt
  "wait 200"
  "move 60 18"            # onto "Build curves"
  "click 60 18|$cursor_cell"   # choose it: the axes, then the input box
  "click 60 18|$cursor_cell"   # accept the shift: the curves, the input box again
  "key Esc"               # close the box: the main menu comes back
  "move 60 38"            # onto "Put markers"
  "fullscreen"            # F11: the window over the whole display, no window manager
  "move 60 18"            # the pointer still lands where it is put
  "fullscreen"            # F11 again: the same window, the same picture
  "move 60 38"
  "resize"                # the picture at three times the size, centred
  "move 60 18"
  "move 60 38"
  "key F2"                # Put markers: its menu
  "key Esc"
  "key F3|8,8,15,15"      # Write text: a click places the text, keys write it
  "click 200 300|190,290,260,330"
  "type ab|190,290,260,330"
  "key Enter|190,290,260,330"
  "type c|190,290,260,330"
  "key Esc"
  "wait 200"
  "move 250 80"           # off the menu: its outline follows the pointer
  "wait 100"              # the outline comes after the menu's next reads
  "key F4"                # Draw lines: a click anchors, a move stretches, a click draws
  "wait 100"              # the crosshair comes after the tool's first reads
  "click 300 100"
  "move 400 150"
  "click 400 150"
  "key Esc"
  "key F5"                # Disk access: its menu
  "key Esc"
  "key F6|520,0,639,120;395,145,415,170"   # Clock: the face shows the real time
  "key Esc|520,0,639,120;395,145,415,170"
  "key Esc"
  "key F8"                # Hide-show menu: hidden, a click brings it back
  "click 300 300"
  "key F7"                # New curve: the text screen in the same window
  "type 2"                # the second family
  "wait 200"
  "key Esc"               # "Exit to DOS": the confirmation
)

# The reference: the same steps headless, a picture after each, and the
# text screen before the first. A wait that follows an action comes before
# that action's picture: the picture is then what the action settles to,
# which the window reaches too, rather than a moment on the way there.
{
  echo "shot step-0.png"
  for i in "${!actions[@]}"; do
    action=${actions[$i]%%|*}
    next=${actions[$((i + 1))]:-}
    case $action in
      resize | fullscreen | wait*) ;;
      *)
        echo "$action"
        [[ $next == wait* ]] && echo "${next%%|*}"
        echo "shot step-$((i + 1)).png"
        ;;
    esac
  done
  echo "key Esc"
} >"$work/steps.txt"
(cd "$work" && "$exe" --headless --script steps.txt >headless.txt 2>&1)
status=$?
[ "$status" -eq 1 ] || fail "the headless run ended with status $status, not 1"

if ! session_start_x "$work"; then
  echo "SKIPPED: the X server did not start"
  failed=0
  exit 77
fi
unset SDL_VIDEODRIVER
# Under LeakSanitizer: what system libraries keep is theirs, and is not
# listed on standard error, which must hold the program's lines alone.
export LSAN_OPTIONS="suppressions=$root/tests/window/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
cd "$work" || fail "no work directory"  # where F12 saves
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

# The window's place and size: "X Y WIDTH HEIGHT".
geometry() {
  xdotool getwindowgeometry --shell "$WINDOW" |
    awk -F= '$1 == "X" || $1 == "Y" || $1 == "WIDTH" || $1 == "HEIGHT" { printf "%s ", $2 }'
}

# Waits until the window's geometry is $1 (up to 10 s).
wait_geometry() {
  local deadline=$((SECONDS + 10))
  while ((SECONDS < deadline)); do
    [ "$(geometry)" = "$1" ] && return
    sleep 0.05
  done
  fail "the window is at $(geometry)(x y width height), not at $1"
}

# xdotool's name of a script's key.
xkey() {
  case $1 in
    Esc) echo Escape ;;
    Enter) echo Return ;;
    Backspace) echo BackSpace ;;
    PgUp) echo Prior ;;
    PgDn) echo Next ;;
    Ins) echo Insert ;;
    Del) echo Delete ;;
    *) echo "$1" ;;
  esac
}

# The window is the monitor from the start: the banner and the prompt.
session_wait_window || fail "no window appeared"
factor=$((WINDOW_WIDTH / 640 < WINDOW_HEIGHT / 480 ? WINDOW_WIDTH / 640 : WINDOW_HEIGHT / 480))
((factor >= 1)) || fail "the window is ${WINDOW_WIDTH}x${WINDOW_HEIGHT}"
xdotool windowfocus --sync "$WINDOW" || fail "the window cannot take the keyboard"
expect step-0.png
# F12: the text screen as a PNG in the current directory, the same file a
# headless shot writes; the title says so; the program sees no key.
xdotool key F12
for ((i = 0; i < 100; ++i)); do
  compgen -G "$work/ploterra-*.png" >/dev/null && break
  sleep 0.05
done
shots=("$work"/ploterra-*.png)
[ -f "${shots[0]}" ] || fail "F12 saved no picture"
cmp -s "${shots[0]}" "$work/step-0.png" || fail "F12's picture ${shots[0]} is not the text screen"
xdotool getwindowname "$WINDOW" | grep -q "saved as ploterra-" || fail "the title does not tell of F12's file"
echo "ok: F12 saved $(basename "${shots[0]}")"
# The notice leaves the title though nothing is drawn at the prompt.
for ((i = 0; i < 200; ++i)); do
  [ "$(xdotool getwindowname "$WINDOW")" = Ploterra ] && break
  sleep 0.05
done
[ "$(xdotool getwindowname "$WINDOW")" = Ploterra ] ||
  fail "the title still says: $(xdotool getwindowname "$WINDOW")"
echo "ok: the title is plain again"

for i in "${!actions[@]}"; do
  entry=${actions[$i]}
  action=${entry%%|*}
  ignore=()
  if [[ $entry == *"|"* ]]; then
    IFS=';' read -r -a rects <<<"${entry#*|}"
    for r in "${rects[@]}"; do ignore+=(--ignore "$r"); done
  fi
  read -r -a words <<<"$action"
  case ${words[0]} in
    wait) sleep "$(awk "BEGIN { print ${words[1]} / 1000 }")"; continue ;;
    resize)
      # A larger window: the picture at three times the size, centred, the
      # rest black, and the pointer still lands on the screen pixels it is
      # put on.
      xdotool windowmove --sync "$WINDOW" 0 0 windowsize --sync "$WINDOW" 1940 1450
      session_wait_window || fail "the window is gone after resizing"
      ((WINDOW_WIDTH == 1940 && WINDOW_HEIGHT == 1450)) ||
        fail "resized to ${WINDOW_WIDTH}x${WINDOW_HEIGHT}, not 1940x1450"
      factor=3
      continue
      ;;
    fullscreen)
      # Xvfb has no window manager: the window itself covers the display
      # (the picture at three times the size, centred), and F11 again puts
      # it back where it was, as large as it was.
      if [ -z "${windowed:-}" ]; then
        windowed=$(geometry)
        xdotool key F11
        wait_geometry "0 0 $DISPLAY_WIDTH $DISPLAY_HEIGHT "
      else
        xdotool key F11
        wait_geometry "$windowed"
        windowed=""
      fi
      session_wait_window || fail "the window is gone after F11"
      # The window moved under the pointer, which the program sees as a
      # move of its own and the menu answers by putting the pointer on a
      # row's anchor; the next move comes after that.
      sleep 1
      factor=$((WINDOW_WIDTH / 640 < WINDOW_HEIGHT / 480 ? WINDOW_WIDTH / 640 : WINDOW_HEIGHT / 480))
      continue
      ;;
    type) xdotool type --window "$WINDOW" "${action#type }" ;;
    key) xdotool key "$(xkey "${words[1]}")" ;;
    move) point "${words[1]}" "${words[2]}" ;;
    click) point "${words[1]}" "${words[2]}" && xdotool click 1 ;;
  esac
  expect "step-$((i + 1)).png" "${ignore[@]}"
done
xdotool key Escape   # "Quit"
session_wait_exit 10
[ "$PROGRAM_STATUS" -eq 1 ] || fail "the program ended with status $PROGRAM_STATUS, not 1"
echo "ok: ended with status 1"
[ ! -s "$work/stderr.txt" ] || fail "standard error is not empty"

# A recorded session: the digit typed into the window, a curve built, text
# written where a click put it, the pointer moved; the program ended by
# SIGTERM. The recording, replayed headless with a shot added at the end,
# shows the window's last picture. The speaker is on: building the curves
# beeps, and standard error has nothing but, without a sound device, the
# program's one line saying so.
exec {KEYS_FD}>&-
KEYS_FD=""
rm -f "$work/stdin"
session_start_program "$work" "$exe" --scale 1 --record "$work/session.txt"
session_wait_window || fail "no window appeared for the recording"
factor=1
xdotool windowfocus --sync "$WINDOW" || fail "the window cannot take the keyboard"
sleep 0.3
xdotool type --window "$WINDOW" 1
sleep 1
point 60 18
sleep 0.3
xdotool click 1
sleep 0.5
xdotool click 1
sleep 1.5
xdotool key Escape
sleep 0.5
xdotool key F3
sleep 0.3
point 200 300
sleep 0.2
xdotool click 1
sleep 0.3
xdotool type --window "$WINDOW" ab
xdotool key Return
sleep 0.3
xdotool type --window "$WINDOW" c
xdotool key Escape
sleep 0.5
point 400 200
sleep 0.1
point 410 210
sleep 1
xwd -silent -id "$WINDOW" >"$work/recorded.xwd" || fail "no picture of the recorded window"
kill -TERM "$PROGRAM_PID"
session_wait_exit 10
if [ -s "$work/stderr.txt" ]; then
  [ "$(wc -l <"$work/stderr.txt")" -eq 1 ] &&
    grep -q '^ploterra: no sound device (.*); the speaker stays silent$' "$work/stderr.txt" ||
    fail "standard error has more than the sound device's line"
fi
head -n 1 "$work/session.txt" | grep -q '^clock ' || fail "the recording does not start with a clock line"
grep -q '^type 1$' "$work/session.txt" || fail "the recording lacks the family digit"
{ cat "$work/session.txt"; echo "wait 100"; echo "shot replayed.png"; } >"$work/replay.txt"
(cd "$work" && "$exe" --headless --script replay.txt >replay-out.txt 2>&1) ||
  fail "the replay ended with status $?"
result=$("$compare" "$work/recorded.xwd" "$work/replayed.png" 2>&1) ||
  fail "the replay does not show the window's last picture: $result"
echo "ok: the recording replayed headless shows the window's last picture"

# Clicks nobody was watching for. The reference is the headless machine given
# the same lines without the clicks (the held button is kept: its press and
# release are the program's to see).
cat >"$work/unread.txt" <<'END'
down left
type 1
wait 500
up
wait 300
shot unread-1.png
key F1
wait 300
shot unread-2.png
key F6
wait 1500
shot unread-3.png
key Esc
key Esc
wait 300
key F5
key F2
type zz
key Enter
wait 500
shot unread-4.png
key Space
wait 300
shot unread-5.png
key Esc
key Esc
END
(cd "$work" && "$exe" --headless --script unread.txt >unread-out.txt 2>&1)
status=$?
[ "$status" -eq 1 ] || fail "the headless run without the clicks ended with status $status, not 1"
exec {KEYS_FD}>&-
KEYS_FD=""
rm -f "$work/stdin"
session_start_program "$work" "$exe" --mute --scale 1
session_wait_window || fail "no window appeared for the unread clicks"
factor=1
xdotool windowfocus --sync "$WINDOW" || fail "the window cannot take the keyboard"
expect step-0.png
# Pressed at the text prompt, held while the screen changes mode, released
# in the menu: the menu saw a press on its first row ("Exit to DOS") and
# its release, so the confirmation is up and answers keys.
point 300 200
xdotool mousedown 1
xdotool type --window "$WINDOW" 1
sleep 0.5
xdotool mouseup 1
expect unread-1.png
xdotool key F1   # "Cancel"
expect unread-2.png
# A click during the clock's opening tune (660 ms): the clock stays where
# it opened. The face shows the real time; the pointer's arrow is drawn
# where the click left it.
xdotool key F6
sleep 0.3
point 300 300
xdotool click 1
sleep 1
expect unread-3.png --ignore 520,0,639,120 --ignore 295,295,320,325
xdotool key Escape
xdotool key Escape
sleep 0.3
# A double click on a warning that waits for a key: after the key, the main
# menu is there, neither "Exit to DOS" nor "Quit" was chosen by the clicks.
xdotool key F5 key F2
xdotool type --window "$WINDOW" zz
xdotool key Return
expect unread-4.png
sleep 0.3
point 300 200
xdotool click 1
sleep 0.03
xdotool click 1
sleep 0.1
xdotool key space
expect unread-5.png
xdotool key Escape
xdotool key Escape
session_wait_exit 10
[ "$PROGRAM_STATUS" -eq 1 ] || fail "the program ended with status $PROGRAM_STATUS, not 1"
echo "ok: clicks nobody was watching for are gone, a held button's release arrives"

# The pointer moves for 4 s while the program waits for the family digit,
# then the clock plays its opening tune. The replay's tune comes when the
# window's did (the recording's "# speaker" comments, counted by its waits).
exec {KEYS_FD}>&-
KEYS_FD=""
rm -f "$work/stdin"
session_start_program "$work" "$exe" --mute --scale 1 --record "$work/moves.txt"
session_wait_window || fail "no window appeared for the recording with moves"
factor=1
xdotool windowfocus --sync "$WINDOW" || fail "the window cannot take the keyboard"
sleep 0.3
for ((i = 0; i < 61; ++i)); do
  point $((100 + 7 * i)) $((300 - 3 * i))
  sleep 0.065
done
xdotool type --window "$WINDOW" 1
sleep 0.6
xdotool key F6
sleep 1.5
kill -TERM "$PROGRAM_PID"
session_wait_exit 10
moves=$(grep -c '^move ' "$work/moves.txt")
((moves >= 30)) || fail "the recording holds $moves pointer moves, not the 61 made"
(cd "$work" && "$exe" --headless --script moves.txt --speaker-log replay-speaker.txt \
  >moves-out.txt 2>&1) || fail "the replay with moves ended with status $?"
awk '/^wait /{ t += $2 } /^# speaker /{ print t, $3 }' "$work/moves.txt" | head -n 24 \
  >"$work/window-speaker.txt"
head -n 24 "$work/replay-speaker.txt" >"$work/replay-tune.txt"
[ "$(wc -l <"$work/window-speaker.txt")" -eq 24 ] ||
  fail "the window's recording holds no whole tune: $(cat "$work/window-speaker.txt")"
apart=$(paste -d ' ' "$work/window-speaker.txt" "$work/replay-tune.txt" | awk '
  { late = $3 - $1; if (late < 0) late = -late; if (late > most) most = late
    if ($2 != $4 || late > 50) { print "window " $1 " " $2 ", replay " $3 " " $4; bad = 1 } }
  END { if (!bad) print most; exit bad }') ||
  fail "the replay's speaker does not follow the window's within 50 ms: $apart"
echo "ok: a replay with $moves pointer moves keeps the window's speaker timing (at most $apart ms apart)"
failed=0

# Runs the demonstration in a real window on a private virtual X display.
# Sourced by tests/window/window_e2e.sh and bench/idle_cost.sh; needs bash,
# Xvfb and xdotool. Limits: one display and one program at a time per shell;
# the caller sets an EXIT trap that calls session_stop.
#
#   session_start_x DIR        starts Xvfb on a free display number (it picks
#                              one itself), without a window manager; exports
#                              DISPLAY; sets XVFB_PID and the display's size
#                              DISPLAY_WIDTH, DISPLAY_HEIGHT
#   session_start_program DIR EXE ARGS...
#                              starts EXE with its standard input on a fifo
#                              kept open on fd $KEYS_FD (printf 1 >&"$KEYS_FD"
#                              types at the text prompt), output in DIR;
#                              sets PROGRAM_PID
#   session_wait_window        waits until the window is mapped; sets WINDOW
#                              and its size WINDOW_WIDTH, WINDOW_HEIGHT
#   session_wait_exit SECONDS  waits for the program to end; sets
#                              PROGRAM_STATUS (124 when it did not end)
#   session_cpu_ticks          utime + stime of the program, all its threads,
#                              in clock ticks (getconf CLK_TCK a second)
#   session_stop               ends the program (if still running) and Xvfb

XVFB_PID=""
DISPLAY_WIDTH=2048
DISPLAY_HEIGHT=1600
PROGRAM_PID=""
PROGRAM_STATUS=""
KEYS_FD=""

session_start_x() {
  local dir=$1 display="" i
  : >"$dir/display"
  # -displayfd: the server takes the first free display number and writes it
  # there once it accepts connections, so no number is guessed or raced for.
  Xvfb -displayfd 3 -screen 0 "${DISPLAY_WIDTH}x${DISPLAY_HEIGHT}x24" -nolisten tcp 3>"$dir/display" \
    >"$dir/xvfb.log" 2>&1 &
  XVFB_PID=$!
  for ((i = 0; i < 200; ++i)); do
    display=$(tr -d '[:space:]' <"$dir/display" 2>/dev/null)
    [ -n "$display" ] && break
    kill -0 "$XVFB_PID" 2>/dev/null || break
    sleep 0.05
  done
  if [ -z "$display" ]; then
    echo "Xvfb did not start:" >&2
    cat "$dir/xvfb.log" >&2
    return 1
  fi
  export DISPLAY=":$display"
}

session_start_program() {
  local dir=$1 exe=$2
  shift 2
  mkfifo "$dir/stdin"
  exec {KEYS_FD}<>"$dir/stdin"
  "$exe" "$@" <"$dir/stdin" >"$dir/stdout.txt" 2>"$dir/stderr.txt" &
  PROGRAM_PID=$!
}

session_wait_window() {
  local geometry
  WINDOW=$(timeout 20 xdotool search --sync --onlyvisible --name '^Ploterra( - .*)?$' | head -n 1)
  [ -n "$WINDOW" ] || return 1
  geometry=$(xdotool getwindowgeometry --shell "$WINDOW") || return 1
  WINDOW_WIDTH=$(sed -n 's/^WIDTH=//p' <<<"$geometry")
  WINDOW_HEIGHT=$(sed -n 's/^HEIGHT=//p' <<<"$geometry")
}

session_wait_exit() {
  local seconds=$1 i
  for ((i = 0; i < seconds * 20; ++i)); do
    kill -0 "$PROGRAM_PID" 2>/dev/null || break
    sleep 0.05
  done
  if kill -0 "$PROGRAM_PID" 2>/dev/null; then
    PROGRAM_STATUS=124
    return
  fi
  PROGRAM_STATUS=0
  wait "$PROGRAM_PID" || PROGRAM_STATUS=$?
  PROGRAM_PID=""
}

session_cpu_ticks() {
  local stat
  stat=$(<"/proc/$PROGRAM_PID/stat") || return 1
  # Fields after the command name, which is in parentheses: state is the
  # first, utime the 12th, stime the 13th.
  stat=${stat##*) }
  read -r -a fields <<<"$stat"
  echo $((fields[11] + fields[12]))
}

session_stop() {
  if [ -n "$PROGRAM_PID" ] && kill -0 "$PROGRAM_PID" 2>/dev/null; then
    kill "$PROGRAM_PID" 2>/dev/null
    wait "$PROGRAM_PID" 2>/dev/null
  fi
  PROGRAM_PID=""
  if [ -n "$KEYS_FD" ]; then
    exec {KEYS_FD}>&-
    KEYS_FD=""
  fi
  if [ -n "$XVFB_PID" ]; then
    kill "$XVFB_PID" 2>/dev/null
    wait "$XVFB_PID" 2>/dev/null
  fi
  XVFB_PID=""
DISPLAY_WIDTH=2048
DISPLAY_HEIGHT=1600
}

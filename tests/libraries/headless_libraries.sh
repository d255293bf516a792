#!/usr/bin/env bash
# The shared libraries a process really loads, from the dynamic loader's own
# account (LD_DEBUG=libs): a headless run of the demonstration, start to
# exit, loads neither SDL2 nor X11 nor the window module; it loads the core
# and, through it, the formula family's expression parser (muparser). With the window
# component built, a run that asks for a window (and finds no display) does
# load them, which shows that this test sees what it looks for. Without the
# window component, asking for a window gives one line and status 2.
#
#   headless_libraries.sh PLOTERRA_EXE HAVE_WINDOW(ON|OFF)
set -euo pipefail
exe=${1:?usage: headless_libraries.sh EXE ON|OFF}
have_window=${2:-OFF}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
printf 'type 1\nwait 50\nshot plot.png\n' >script.txt

# The loader's lines go to standard error, with the program's own.
loaded() { grep -o 'calling init: .*' "$1" | sed 's/calling init: //' | sort -u; }
graphical='libSDL2|libX11|libxcb|libploterra_window|libwayland|libGL|libpulse|libasound'

status=0
LD_DEBUG=libs "$exe" --headless --script script.txt </dev/null >out.txt 2>headless.log || status=$?
if [ "$status" -ne 0 ] || [ ! -s plot.png ]; then
  echo "the headless run failed (status $status):"
  grep -v '^ *[0-9]*:' headless.log || true
  exit 1
fi
libs=$(loaded headless.log)
echo "a headless run loads $(wc -l <<<"$libs") libraries:"
echo "$libs"
if grep -E "$graphical" <<<"$libs"; then
  echo "FAILED: a headless run loads the libraries above"
  exit 1
fi
if ! grep -q 'libploterra\.so' <<<"$libs"; then
  echo "FAILED: the core library is not among them; the loader's account is not what was read"
  exit 1
fi
if ! grep -q 'libmuparser\.so' <<<"$libs"; then
  echo "FAILED: the core's expression parser is not among them"
  exit 1
fi

if [ "$have_window" = ON ]; then
  # No display: the window cannot open, the run ends with status 2, but the
  # module and SDL2 have been loaded on the way.
  status=0
  env -u DISPLAY -u WAYLAND_DISPLAY LD_DEBUG=libs "$exe" </dev/null >out.txt 2>window.log || status=$?
  libs=$(loaded window.log)
  if [ "$status" -ne 2 ] || ! grep -q libploterra_window <<<"$libs" || ! grep -q libSDL2 <<<"$libs"; then
    echo "FAILED: a run that asks for a window (status $status) did not load the module and SDL2:"
    echo "$libs"
    exit 1
  fi
  # One line of ours says why (the system's libraries may add their own).
  status=0
  env -u DISPLAY -u WAYLAND_DISPLAY "$exe" </dev/null >out.txt 2>window.log || status=$?
  if [ "$status" -ne 2 ] || [ "$(grep -c '^ploterra: ' window.log)" -ne 1 ]; then
    echo "FAILED: no display: status $status, and"
    cat window.log
    exit 1
  fi
fi
if [ "$have_window" != ON ]; then
  status=0
  "$exe" </dev/null >out.txt 2>window.log || status=$?
  if [ "$status" -ne 2 ] || [ "$(wc -l <window.log)" -ne 1 ] || ! grep -q 'no window' window.log; then
    echo "FAILED: a window asked of a build without one: status $status, and"
    cat window.log
    exit 1
  fi
  cat window.log
fi
echo "ok"

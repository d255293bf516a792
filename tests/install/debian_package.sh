#!/usr/bin/env bash
# `cpack -G DEB` in the build tree: the package names the libraries it
# needs, unpacks to /usr, and the unpacked demonstration runs a headless
# script to a PNG and prints its manual page.
#
#   debian_package.sh BUILD_DIR PNG_PROBE
set -euo pipefail
build=${1:?usage: debian_package.sh BUILD_DIR PNG_PROBE}
probe=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAILED: $*"
  exit 1
}

(cd "$build" && cpack -G DEB -B "$work/package") >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack -G DEB"; }
deb=$(ls "$work"/package/ploterra_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for needed in libc6 libstdc++6 libpng16-16; do
  grep -q "$needed" <<<"$depends" || fail "the package does not depend on $needed"
done
# The package's dependencies are all known to this machine's package system.
if command -v apt-get >/dev/null; then
  apt-get install -s "$deb" >"$work/simulate.log" 2>&1 ||
    { cat "$work/simulate.log"; fail "apt-get cannot install the package"; }
fi

dpkg-deb -x "$deb" "$work/root"
exe=$work/root/usr/bin/ploterra
[ -x "$exe" ] || fail "no /usr/bin/ploterra in the package"
printf 'type 1\nwait 50\nkey F1\nkey Enter\nwait 50\nshot curves.png\n' >"$work/script.txt"
(cd "$work" && "$exe" --headless --script script.txt >out.txt 2>err.txt) ||
  { cat "$work/err.txt"; fail "the packaged ploterra failed"; }
read -r width height < <("$probe" "$work/curves.png") || fail "no picture"
[ "$width" = 640 ] && [ "$height" = 480 ] || fail "the picture is ${width}x$height"
if command -v man >/dev/null; then
  man -l "$work/root/usr/share/man/man1/ploterra.1" 2>/dev/null | grep -q 'EXIT STATUS' ||
    fail "the manual page does not read back"
fi
echo "ok"

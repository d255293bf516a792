#!/usr/bin/env bash
# `cpack -G DEB` in the build tree: the packages Debian's way (the shared
# library, the window module when built, the development files, the
# program), each judged by lintian where it is installed (no errors), with
# the dependencies, files and control data each should have; unpacked
# together under a scratch root, the program runs a headless script to a PNG
# with the packaged library and prints its manual page, and ploterra.pc
# gives no runpath and no language standard.
#
#   debian_package.sh BUILD_DIR PNG_PROBE HAVE_WINDOW(ON|OFF)
set -euo pipefail
build=${1:?usage: debian_package.sh BUILD_DIR PNG_PROBE ON|OFF}
probe=$2
have_window=${3:-OFF}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAILED: $*"
  exit 1
}

(cd "$build" && cpack -G DEB -B "$work/package") >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack -G DEB"; }
packages=(libploterra0 libploterra-dev ploterra)
[ "$have_window" = ON ] && packages+=(ploterra-window)
declare -A deb
for name in "${packages[@]}"; do
  deb[$name]=$(ls "$work"/package/"${name}"_*.deb 2>/dev/null) || fail "no package $name"
done
count=$(ls "$work"/package/*.deb | wc -l)
[ "$count" -eq "${#packages[@]}" ] || fail "$count packages, not ${#packages[@]}"

field() { dpkg-deb -f "${deb[$1]}" "$2"; }
files() { dpkg-deb -c "${deb[$1]}" | awk '{ print $6 }' | sed 's|^\./|/|'; }
has_file() { files "$1" | grep -qx "$2" || fail "$1 has no $2"; }

# Control data and dependencies.
for name in "${packages[@]}"; do
  echo "$name: Depends: $(field "$name" Depends)"
  [ -n "$(field "$name" Description | sed -n 2p)" ] || fail "$name has no long description"
  maintainer=$(field "$name" Maintainer)
  [[ $maintainer =~ ^[^@\<]+\ \<[^@]+@[^@]+\.[a-z]+\>$ ]] || fail "$name's maintainer: $maintainer"
  has_file "$name" "/usr/share/doc/$name/copyright"
  has_file "$name" "/usr/share/doc/$name/changelog.gz"
  # Installed-Size: the files' sizes in KiB, each rounded up, and a little
  # for folders and links.
  listed=$(field "$name" Installed-Size)
  counted=$(dpkg-deb -c "${deb[$name]}" | awk '{ n += int(($3 + 1023) / 1024) + ($3 == 0) } END { print n }')
  ((listed >= counted - 1 && listed <= counted + 8)) ||
    fail "$name's Installed-Size is $listed, its files take $counted KiB"
done
library_depends=$(field libploterra0 Depends)
for needed in libc6 libstdc++6 libpng16-16; do
  grep -q "$needed" <<<"$library_depends" || fail "libploterra0 does not depend on $needed"
done
grep -Eq 'sdl|x11' <<<"$library_depends" && fail "libploterra0 depends on SDL2 or X11"
for name in libploterra-dev ploterra; do
  field "$name" Depends | grep -q 'libploterra0 (= ' || fail "$name does not depend on libploterra0"
done
if [ "$have_window" = ON ]; then
  window_depends=$(field ploterra-window Depends)
  for needed in 'libploterra0 (= ' libsdl2 libx11; do
    grep -q "$needed" <<<"$window_depends" || fail "ploterra-window does not depend on $needed"
  done
  files ploterra-window | grep -Eq '^/usr/lib/[^/]+/ploterra-window/libploterra_window\.so$' ||
    fail "ploterra-window has no module in its folder beside the library"
fi

# The library's package: in the multiarch folder, with a shlibs file, and
# the linker's cache through a trigger rather than ldconfig in a script.
files libploterra0 | grep -Eq '^/usr/lib/[a-z0-9_]+-linux-gnu[a-z0-9_]*/libploterra\.so\.0$' ||
  fail "libploterra0 has no libploterra.so.0 in the multiarch folder"
dpkg-deb -e "${deb[libploterra0]}" "$work/control"
grep -q '^libploterra 0 libploterra0 (>= ' "$work/control/shlibs" || fail "no shlibs line"
grep -q '^activate-noawait ldconfig$' "$work/control/triggers" || fail "no ldconfig trigger"
if cat "$work/control/postinst" "$work/control/postrm" 2>/dev/null | grep -v '^ *#' | grep -q ldconfig; then
  fail "a maintainer script calls ldconfig"
fi
for file in libploterra.a libploterra.so pkgconfig/ploterra.pc cmake/ploterra/ploterraConfig.cmake; do
  files libploterra-dev | grep -q "/$file\$" || fail "libploterra-dev has no $file"
done
has_file libploterra-dev /usr/include/ploterra/ploterra.h
has_file ploterra /usr/bin/ploterra
has_file ploterra /usr/share/man/man1/ploterra.1.gz

# Debian's own judgement, where lintian is installed (scripts/setup.sh test
# installs it): no errors.
if command -v lintian >/dev/null; then
  status=0
  lintian --fail-on error "$work"/package/*.deb >"$work/lintian.log" 2>&1 || status=$?
  grep -v 'root privileges' "$work/lintian.log" || true
  [ "$status" -eq 0 ] || fail "lintian finds errors"
else
  echo "lintian is not installed: the packages are not judged by it"
fi

# The packages' dependencies are all known to this machine's package system.
if command -v apt-get >/dev/null; then
  apt-get install -s "$work"/package/*.deb >"$work/simulate.log" 2>&1 ||
    { cat "$work/simulate.log"; fail "apt-get cannot install the packages"; }
fi

root=$work/root
for name in "${packages[@]}"; do dpkg-deb -x "${deb[$name]}" "$root"; done
exe=$root/usr/bin/ploterra
libdir=$(dirname "$(find "$root/usr/lib" -name libploterra.so.0)")
if readelf -d "$exe" | grep -Eq 'RUNPATH|RPATH'; then
  fail "the packaged program has a runpath: $(readelf -d "$exe" | grep -E 'RUNPATH|RPATH')"
fi
printf 'type 1\nwait 50\nkey F1\nkey Enter\nwait 50\nshot curves.png\n' >"$work/script.txt"
(cd "$work" && LD_LIBRARY_PATH=$libdir "$exe" --headless --script script.txt >out.txt 2>err.txt) ||
  { cat "$work/err.txt"; fail "the packaged ploterra failed"; }
read -r width height < <("$probe" "$work/curves.png") || fail "no picture"
[ "$width" = 640 ] && [ "$height" = 480 ] || fail "the picture is ${width}x$height"
if command -v man >/dev/null; then
  man -l "$root/usr/share/man/man1/ploterra.1.gz" 2>/dev/null | grep -q 'EXIT STATUS' ||
    fail "the manual page does not read back"
fi

# The archive without its debugging sections, with the symbols a link needs.
archive=$(find "$root/usr/lib" -name libploterra.a)
# (grep reads all: with pipefail an early exit would fail the writer.)
if grep -q '\.debug_info' < <(objdump -h "$archive"); then
  fail "libploterra.a has debugging sections"
fi
grep -q ' T ploterra::RunPlot' < <(nm -C "$archive") || fail "libploterra.a has no RunPlot"

# ploterra.pc as installed: /usr, no runpath, no language standard.
pc=$(find "$root/usr/lib" -name ploterra.pc)
grep -qx 'prefix=/usr' "$pc" || fail "ploterra.pc: $(grep prefix= "$pc")"
if grep -Eq 'rpath|-std=' "$pc"; then
  fail "ploterra.pc gives a runpath or a standard: $(grep -E 'rpath|-std=' "$pc")"
fi
echo "ok"

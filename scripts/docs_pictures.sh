#!/usr/bin/env bash
# Makes the README's pictures again: runs every headless script of
# docs/pictures/ (NAME.txt) with the built demonstration in a scratch
# folder, and puts each picture its `shot` lines make into docs/pictures/
# only when its palette or pixels differ from the picture there (or there is
# none), so that a run that changes nothing leaves the files, and git
# status, as they were. Builds the program and the picture reader
# (tests/tools/png_probe) in build/ first when they are missing; without the
# reader (a build without GoogleTest) pictures are compared byte for byte.
# tests/docs_pictures_test.cpp checks that the committed pictures are still
# what the program draws.
#
#   scripts/docs_pictures.sh [PICTURES_DIR]    (default: docs/pictures)
#   PLOTERRA_BUILD_DIR=DIR                     another build folder than build/
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
pictures=$(realpath "${1:-$root/docs/pictures}")
build=${PLOTERRA_BUILD_DIR:-$root/build}
if [ ! -x "$build/ploterra" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$build" -j"$(nproc)" --target ploterra
fi
if [ ! -x "$build/png_probe" ]; then
  cmake --build "$build" -j"$(nproc)" --target png_probe >/dev/null 2>&1 || true
fi
exe=$(realpath "$build/ploterra")
probe=""
[ -x "$build/png_probe" ] && probe=$(realpath "$build/png_probe")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

same_picture() {
  if [ -n "$probe" ]; then
    "$probe" --same "$1" "$2"
  else
    cmp -s "$1" "$2"
  fi
}

for script in "$pictures"/*.txt; do
  name=$(basename "$script")
  cp "$script" "$scratch/$name"
  (cd "$scratch" && "$exe" --headless --script "$name" >/dev/null)
  changed=()
  while IFS= read -r shot; do
    if [ -f "$pictures/$shot" ] && same_picture "$scratch/$shot" "$pictures/$shot"; then
      continue
    fi
    cp "$scratch/$shot" "$pictures/$shot"
    changed+=("$shot")
  done < <(sed -n 's/^shot //p' "$script")
  if ((${#changed[@]})); then
    echo "$name: made again ${changed[*]}"
  else
    echo "$name: its pictures are unchanged"
  fi
done

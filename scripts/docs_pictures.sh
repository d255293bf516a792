#!/usr/bin/env bash
# Makes the README's pictures again: runs every headless script of
# docs/pictures/ (NAME.txt) with the built demonstration, in that folder, so
# that its `shot` lines write the pictures beside it. Builds the program
# first when build/ploterra is missing. tests/docs_pictures_test.cpp checks
# that the committed pictures are still what the program draws.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -x build/ploterra ]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build -j"$(nproc)" --target ploterra
fi
exe=$(realpath build/ploterra)
cd docs/pictures
for script in *.txt; do
  "$exe" --headless --script "$script" >/dev/null
  echo "made the pictures of $script"
done

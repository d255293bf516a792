#!/usr/bin/env bash
# Installs what is missing, builds, and starts the demonstration (arguments
# go to it) in the folder it was started from, so that relative paths
# (--script, --record, --speaker-log), F12's pictures and "Disk access"
# files are the user's. Builds in build/ as scripts/test.sh does (the same
# build type, so neither rebuilds the other's work), the program and what
# `cmake --install build` needs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" run
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" -j"$(nproc)" --target ploterra ploterra_static
exec "$root/build/ploterra" "$@"

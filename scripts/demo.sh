#!/usr/bin/env bash
# Installs what is missing, builds, and starts the demonstration (arguments go to it).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh run
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" --target ploterra
exec build/ploterra "$@"

#!/usr/bin/env bash
# Installs what is missing, builds (the page too), and runs every test twice: a plain build, then
# a build under AddressSanitizer and UndefinedBehaviorSanitizer; ends with a
# short run of every fuzz target (clang, libFuzzer).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test
jobs=$(nproc)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPLOTERRA_WERROR=ON >/dev/null
cmake --build build -j"$jobs"
# The page (build-web/site/), which the suite drives in headless Chromium.
PLOTERRA_WERROR=ON scripts/web.sh >/dev/null || [ $? -eq 77 ]
ctest --test-dir build --output-on-failure -j"$jobs"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DPLOTERRA_SANITIZE=ON -DPLOTERRA_WERROR=ON >/dev/null
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j"$jobs"
# A short fuzzing smoke of every target; scripts/fuzz.sh SECONDS runs longer.
scripts/fuzz.sh 20

#!/usr/bin/env bash
# The page end to end in headless Chromium, against the headless program:
#   tests/web/page_test.sh NATIVE_EXE SITE_DIR [bench]
# SITE_DIR is the folder a server would serve (build-web/site); the
# benchmarks take the curve pass from the build folder above it.
# Skipped (status 77, with the reason) when the page has not been built
# (no emscripten: scripts/web.sh builds it), or when Chromium, Node or npm
# is missing. puppeteer-core comes from tests/web/package-lock.json, fetched
# by npm ci only when it is not installed yet.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
exe=$(realpath "${1:?native executable}")
web=${2:?the page folder}
mode=${3:-test}
skip() { echo "SKIPPED: $*"; exit 77; }
[ -f "$web/ploterra.wasm" ] && [ -f "$web/index.html" ] ||
  skip "no page in $web (scripts/web.sh builds it with emscripten)"
command -v chromium >/dev/null || skip "no chromium (apt-get install chromium)"
command -v node >/dev/null || skip "no node (apt-get install nodejs)"
if [ ! -d "$here/node_modules/puppeteer-core" ]; then
  command -v npm >/dev/null || skip "no npm to install puppeteer-core (apt-get install npm)"
  (cd "$here" && npm ci --no-audit --no-fund --loglevel=error) || skip "npm ci failed (offline?)"
fi
if [ "$mode" = bench ]; then
  exec node "$here/page_bench.mjs" "$exe" "$web"
fi
exec node "$here/page_test.mjs" "$exe" "$web"

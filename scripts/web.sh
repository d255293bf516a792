#!/usr/bin/env bash
# Installs what is missing (Debian's emscripten and its JavaScript
# optimizer's parser; Chromium and npm for the page's tests) and builds the
# page in build-web/, whose site/ folder holds the page and nothing else:
# index.html, the page's modules, the program's JavaScript and WebAssembly.
# Serve that folder with
#   python3 -m http.server -d build-web/site 8000
# Ends with status 77, building nothing, when emscripten cannot be installed.
set -euo pipefail
cd "$(dirname "$0")/.."
missing=()
command -v emcc >/dev/null || missing+=(emscripten)
[ -d /usr/share/nodejs/acorn ] || missing+=(node-acorn)
command -v cmake >/dev/null || missing+=(cmake)
command -v chromium >/dev/null || missing+=(chromium)
command -v npm >/dev/null || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  # Status 77: nothing built, for want of the tools (the page's test then
  # says it is skipped).
  if ! { $sudo apt-get -o DPkg::Lock::Timeout=600 update &&
         $sudo apt-get -o DPkg::Lock::Timeout=600 install -y "${missing[@]}"; }; then
    echo "scripts/web.sh: cannot install ${missing[*]}: the page is not built" >&2
    command -v emcc >/dev/null && [ -d /usr/share/nodejs/acorn ] || exit 77
  fi
fi
# Debian's emcc finds its optimizer's modules there.
export NODE_PATH=/usr/share/nodejs
jobs=${PLOTERRA_JOBS:-$(nproc)}
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DPLOTERRA_WERROR="${PLOTERRA_WERROR:-OFF}" >/dev/null
# The page, and the curve pass that the page's benchmark times.
cmake --build build-web -j"$jobs" --target ploterra_web web_curve_pass "$@"
echo "build-web/site/ is ready: python3 -m http.server -d build-web/site 8000, then http://localhost:8000/"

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
command -v dpkg-source >/dev/null || missing+=(dpkg-dev)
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

# The formula language's library for the page: Debian's muparser 2.3.3,
# from its source package, fetched once into third_party/ (which git
# ignores). apt reads the system's own Debian sources as deb-src lists in a
# private folder, so the system's configuration is left as it is.
muparser=third_party/muparser-2.3.3
if [ ! -f "$muparser/include/muParser.h" ]; then
  apt_dir=$(mktemp -d)
  trap 'rm -rf "$apt_dir"' EXIT
  mkdir -p "$apt_dir/parts" "$apt_dir/lists/partial" "$apt_dir/cache" "$apt_dir/source"
  [ -f /etc/apt/sources.list ] && sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >"$apt_dir/sources.list"
  touch "$apt_dir/sources.list"
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && sed 's/^Types: deb$/Types: deb-src/' "$f" >"$apt_dir/parts/$(basename "$f")"
  done
  apt_private=(-o Dir::Etc::SourceList="$apt_dir/sources.list" -o Dir::Etc::SourceParts="$apt_dir/parts"
               -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache"
               -o APT::Sandbox::User=root)
  if ! { apt-get "${apt_private[@]}" -qq update &&
         (cd "$apt_dir/source" && apt-get "${apt_private[@]}" -qq source --download-only muparser) &&
         ls "$apt_dir"/source/muparser_2.3.3-*.dsc >/dev/null 2>&1 &&
         mkdir -p third_party &&
         dpkg-source --no-check -x "$apt_dir"/source/muparser_2.3.3-*.dsc "$muparser" >/dev/null; }; then
    rm -rf "$muparser"
    echo "scripts/web.sh: cannot fetch Debian's muparser 2.3.3 source: the page is not built" >&2
    exit 77
  fi
fi

# Debian's emcc finds its optimizer's modules there.
export NODE_PATH=/usr/share/nodejs
jobs=${PLOTERRA_JOBS:-$(nproc)}
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DPLOTERRA_WERROR="${PLOTERRA_WERROR:-OFF}" >/dev/null
# The page, and the curve pass that the page's benchmark times.
cmake --build build-web -j"$jobs" --target ploterra_web web_curve_pass "$@"
echo "build-web/site/ is ready: python3 -m http.server -d build-web/site 8000, then http://localhost:8000/"

#!/usr/bin/env bash
# Installs the Debian packages that are missing, and only those.
#
#   scripts/setup.sh run    what building and running the demonstration needs
#   scripts/setup.sh test   that, and what the tests, benchmarks and fuzzing need
set -euo pipefail
what=${1:-test}
run_packages=(cmake g++ make pkg-config libsdl2-dev libpng-dev libmuparser-dev)
test_packages=(libgtest-dev libbenchmark-dev clang libclang-rt-14-dev xvfb xdotool x11-apps
               gnuplot-nox dpkg-dev)
case $what in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  *)
    echo "usage: scripts/setup.sh [run|test]" >&2
    exit 2
    ;;
esac
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  # Another installation may hold the package lock for a while.
  apt=(apt-get -o DPkg::Lock::Timeout=600)
  "${sudo_cmd[@]}" "${apt[@]}" update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" "${apt[@]}" install -y -qq "${missing[@]}"
fi

#!/usr/bin/env bash
# Installs the build into a temporary prefix, checks the install tree, and
# builds the example calling program of examples/damped out of tree against
# it twice: through its CMakeLists (find_package only) and with the compiler
# and `pkg-config --cflags --libs` alone; then examples/formula through its
# CMakeLists. Each build runs headless with a
# script and its PNG is checked; the CMake build also answers a bad option.
#
#   install_and_example.sh BUILD_DIR SOURCE_DIR CXX PNG_PROBE HAVE_WINDOW(ON|OFF)
set -euo pipefail
build=${1:?usage: install_and_example.sh BUILD_DIR SOURCE_DIR CXX PNG_PROBE ON|OFF}
source=$2
cxx=$3
probe=$4
have_window=${5:-OFF}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
fail() {
  echo "FAILED: $*"
  exit 1
}

cmake --install "$build" --prefix "$prefix" >"$work/install.log" ||
  { cat "$work/install.log"; fail "cmake --install"; }

# The layout a user finds.
libdir=$(cd "$prefix" && ls -d lib* | head -n 1)
expected=(bin/ploterra include/ploterra/ploterra.h include/ploterra/families.h "$libdir/libploterra.so"
          "$libdir/libploterra.a" "$libdir/pkgconfig/ploterra.pc"
          "$libdir/cmake/ploterra/ploterraConfig.cmake"
          "$libdir/cmake/ploterra/ploterraConfigVersion.cmake"
          "$libdir/cmake/ploterra/ploterraTargets.cmake" share/man/man1/ploterra.1)
[ "$have_window" = ON ] && expected+=("$libdir/libploterra_window.so")
for file in "${expected[@]}"; do
  [ -e "$prefix/$file" ] || fail "the install tree has no $file"
done
# Nothing of the build tree leaks into the installed package.
if grep -r "$build" "$prefix/$libdir/cmake" "$prefix/$libdir/pkgconfig"; then
  fail "the installed package names the build tree"
fi
"$prefix/bin/ploterra" --version | grep -q '^ploterra ' || fail "the installed ploterra does not run"

# The script: build the curves with damping 0.1, then a shot of them.
cat >"$work/script.txt" <<'SCRIPT'
wait 50
key F1
wait 50
type 0.1
key Enter
wait 50
shot damped.png
SCRIPT

# Runs the example headless in its own directory and checks its picture:
# the whole screen, and the four curves' colours with the pixels of a
# curve from one side of the frame to the other.
check_example() {
  local exe=$1 dir=$2 status=0
  mkdir -p "$dir"
  (cd "$dir" && "$exe" --headless --script "$work/script.txt" >out.txt 2>err.txt) || status=$?
  [ "$status" -eq 0 ] || { cat "$dir/err.txt"; fail "$exe ended with status $status"; }
  "$probe" "$dir/damped.png" >"$dir/colours.txt" || fail "$exe wrote no readable PNG"
  read -r width height <"$dir/colours.txt"
  [ "$width" = 640 ] && [ "$height" = 480 ] || fail "the shot is ${width}x$height"
  # Curves: white, red, blue, magenta (the plotter's first four curve
  # colours), each with a few hundred pixels at least.
  local colour count
  for colour in FFFFFF AA0000 0000AA AA00AA; do
    count=$(awk -v c="$colour" '$2 == c { print $3 }' "$dir/colours.txt")
    [ "${count:-0}" -ge 300 ] || { cat "$dir/colours.txt"; fail "too few $colour pixels: ${count:-0}"; }
  done
}

# 1. CMake, out of tree, knowing the project only through find_package.
cmake -S "$source/examples/damped" -B "$work/cmake-build" -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=Release >"$work/configure.log" 2>&1 ||
  { cat "$work/configure.log"; fail "configuring the example"; }
cmake --build "$work/cmake-build" >"$work/build.log" 2>&1 ||
  { cat "$work/build.log"; fail "building the example with CMake"; }
check_example "$work/cmake-build/damped_oscillations" "$work/run-cmake"

# The window component as a package component: found where it was built.
mkdir -p "$work/component"
cat >"$work/component/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(component NONE)
find_package(ploterra CONFIG REQUIRED COMPONENTS window)
get_target_property(module ploterra::window LOCATION)
message(STATUS "window module: ${module}")
CMAKE
if cmake -S "$work/component" -B "$work/component/build" -DCMAKE_PREFIX_PATH="$prefix" \
  >"$work/component.log" 2>&1; then
  [ "$have_window" = ON ] || fail "the window component is found in a build without it"
  grep -q "window module: $prefix/.*libploterra_window.so" "$work/component.log" ||
    { cat "$work/component.log"; fail "ploterra::window is not the installed module"; }
else
  [ "$have_window" != ON ] || { cat "$work/component.log"; fail "no window component"; }
fi

# The plotter's options through the example's own command line.
status=0
"$work/cmake-build/damped_oscillations" --scale 0 >"$work/bad.out" 2>"$work/bad.err" || status=$?
[ "$status" -eq 2 ] || fail "a bad option ended with status $status, not 2"
[ "$(wc -l <"$work/bad.err")" -eq 1 ] || { cat "$work/bad.err"; fail "a bad option is not one line"; }
grep -q -- "--scale" "$work/bad.err" || fail "the message does not name the option"
[ ! -s "$work/bad.out" ] || fail "a bad option wrote to standard output"

# 2. The compiler and pkg-config alone.
export PKG_CONFIG_PATH=$prefix/$libdir/pkgconfig
# shellcheck disable=SC2046
"$cxx" -o "$work/damped_pc" "$source/examples/damped/damped_oscillations.cpp" \
  $(pkg-config --cflags --libs ploterra) || fail "building the example with pkg-config"
check_example "$work/damped_pc" "$work/run-pkg-config"
cmp -s "$work/run-cmake/damped.png" "$work/run-pkg-config/damped.png" ||
  fail "the two builds draw different pictures"

# 3. The second example, a formula family made through <ploterra/families.h>.
cmake -S "$source/examples/formula" -B "$work/formula-build" -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=Release >"$work/formula.log" 2>&1 ||
  { cat "$work/formula.log"; fail "configuring the formula example"; }
cmake --build "$work/formula-build" >>"$work/formula.log" 2>&1 ||
  { cat "$work/formula.log"; fail "building the formula example"; }
check_example "$work/formula-build/resonance" "$work/run-formula"
echo "ok"

#!/usr/bin/env bash
# Each layer of src/ includes only itself and the layers below it:
# platform < ui < plot < tools < app. Inside the platform the rooms keep the
# same rule: graphics < machine < files < backends < startup, and every file
# of the platform lies in one of them. Prints every include that reaches up
# (and every file outside the rooms) and fails when there is one.
set -euo pipefail
src=${1:?usage: layering_test.sh SRC_DIR}
status=0

# reaches_up DIR NAME PREFIX...: the includes of DIR's files that name a
# folder above it.
reaches_up() {
  local dir=$1 name=$2
  shift 2
  local above hits
  for above in "$@"; do
    if hits=$(grep -rn --include='*.cpp' --include='*.h' "^#include \"$above/" "$dir"); then
      echo "$name reaches up into $above:"
      echo "$hits"
      status=1
    fi
  done
}

layers=(platform ui plot tools app)
for ((i = 0; i < ${#layers[@]}; ++i)); do
  reaches_up "$src/${layers[i]}" "${layers[i]}" "${layers[@]:i+1}"
done

rooms=(graphics machine files backends startup)
for ((i = 0; i < ${#rooms[@]}; ++i)); do
  if [[ ! -d $src/platform/${rooms[i]} ]]; then
    echo "platform/${rooms[i]} is missing"
    status=1
    continue
  fi
  above=("${rooms[@]:i+1}")
  reaches_up "$src/platform/${rooms[i]}" "platform/${rooms[i]}" "${above[@]/#/platform/}"
done

if strays=$(find "$src/platform" -maxdepth 1 -type f | grep .); then
  echo "platform files outside the rooms:"
  echo "$strays"
  status=1
fi
exit $status

#!/usr/bin/env bash
# Each layer of src/ includes only itself and the layers below it:
# platform < ui < plot < tools < app. Prints every include that reaches up
# and fails when there is one.
set -euo pipefail
src=${1:?usage: layering_test.sh SRC_DIR}
layers=(platform ui plot tools app)
status=0
for ((i = 0; i < ${#layers[@]}; ++i)); do
  layer=${layers[i]}
  for ((j = i + 1; j < ${#layers[@]}; ++j)); do
    above=${layers[j]}
    if hits=$(grep -n "^#include \"$above/" "$src/$layer"/*.cpp "$src/$layer"/*.h 2>/dev/null); then
      echo "$layer reaches up into $above:"
      echo "$hits"
      status=1
    fi
  done
done
exit $status

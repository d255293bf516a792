#!/usr/bin/env bash
# scripts/docs_pictures.sh on a copy of docs/pictures/: a run whose
# pictures have the same pixels leaves every file as it was (bytes and
# time), though the program's PNG compression may differ from the committed
# files'; a picture whose pixels differ is made again, and only that one.
#
#   docs_pictures_script.sh SOURCE_DIR BUILD_DIR PNG_PROBE
set -euo pipefail
source=${1:?usage: docs_pictures_script.sh SOURCE_DIR BUILD_DIR PNG_PROBE}
build=$2
probe=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
work=$scratch/pictures
mkdir "$work"
fail() {
  echo "FAILED: $*"
  exit 1
}

cp -p "$source"/docs/pictures/* "$work/"
mkdir "$scratch/before"
cp -p "$work"/*.png "$scratch/before/"
stamps() { stat -c '%n %Y %s' "$work"/*.png; }
touch -d '2001-01-01' "$work"/*.png
before=$(stamps)

PLOTERRA_BUILD_DIR=$build bash "$source/scripts/docs_pictures.sh" "$work" >"$scratch/out.txt" ||
  { cat "$scratch/out.txt"; fail "the script failed"; }
[ "$(stamps)" = "$before" ] || { cat "$scratch/out.txt"; fail "unchanged pictures were written"; }
for png in "$scratch"/before/*.png; do
  cmp -s "$png" "$work/$(basename "$png")" || fail "$(basename "$png") changed"
done

# Another picture's pixels under one name: that one is made again.
names=("$scratch"/before/*.png)
((${#names[@]} >= 2)) || fail "fewer than two pictures in docs/pictures"
first=$(basename "${names[0]}")
second=$(basename "${names[1]}")
cp "$scratch/before/$second" "$work/$first"
touch -d '2001-01-01' "$work/$first"
before=$(stamps)
PLOTERRA_BUILD_DIR=$build bash "$source/scripts/docs_pictures.sh" "$work" >"$scratch/out.txt" ||
  { cat "$scratch/out.txt"; fail "the script failed"; }
"$probe" --same "$work/$first" "$scratch/before/$first" || fail "$first was not made again"
changed=$(diff <(echo "$before") <(stamps) | grep -c '^>' || true)
[ "$changed" -eq 1 ] || fail "$changed pictures were written, not 1"
grep -q "made again $first" "$scratch/out.txt" || { cat "$scratch/out.txt"; fail "the script does not say so"; }
echo "ok"

#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) in build-fuzz/ and runs each for SECONDS
# (default 20), one after another.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]     e.g. scripts/fuzz.sh 600 line_editor
#
# Each target starts from its seeds in fuzz/corpus/NAME (and the whole screen
# files the screen file target saves itself) and keeps what it finds in
# build-fuzz/run/NAME/corpus, so later runs go on from there. A failure
# leaves the input in build-fuzz/run/NAME/ and prints the command that
# replays it; it then belongs in a regression test under tests/.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

seconds=${1:-20}
[ $# -gt 0 ] && shift
if ! [[ $seconds =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: scripts/fuzz.sh [SECONDS] [TARGET...]" >&2
  exit 2
fi
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for source in fuzz/*_fuzz.cpp; do
    name=$(basename "$source" .cpp)
    targets+=("${name%_fuzz}")
  done
fi

CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPLOTERRA_FUZZ=ON -DPLOTERRA_WERROR=ON >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target "${targets[@]/%/_fuzz}"

export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

failed=0
for name in "${targets[@]}"; do
  binary=$root/build-fuzz/${name}_fuzz
  run=$root/build-fuzz/run/$name
  mkdir -p "$run/corpus" "$run/generated" "$run/work"
  sources=("$run/corpus" "$root/fuzz/corpus/$name")
  if [ "$name" = screen_file ]; then
    PLOTERRA_FUZZ_SEEDS=$run/generated "$binary"
    sources+=("$run/generated")
  fi
  options=(-max_total_time="$seconds" -timeout=10 -print_final_stats=1
           -artifact_prefix="$run/")
  [ -f "$root/fuzz/$name.dict" ] && options+=(-dict="$root/fuzz/$name.dict")

  # The targets work in a directory of their own: the screen file target
  # writes its input there as a file.
  if (cd "$run/work" && "$binary" "${options[@]}" "${sources[@]}") >"$run/log" 2>&1; then
    done_line=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$run/log" | tail -1)
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$run/log")
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$run/log")
    cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$done_line")
    ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$done_line")
    corp=$(sed -n 's/.* corp: \([^ ]*\).*/\1/p' <<<"$done_line")
    printf 'fuzz %-13s %3ss: %8s runs, %6s exec/s, cov %s, features %s, corpus %s\n' \
      "$name" "$seconds" "$runs" "$rate" "$cov" "$ft" "$corp"
  else
    failed=1
    echo "fuzz $name FAILED; the end of $run/log:" >&2
    tail -n 40 "$run/log" >&2
    for input in "$run"/crash-* "$run"/leak-* "$run"/timeout-* "$run"/oom-*; do
      [ -e "$input" ] || continue
      echo "replay: (cd $run/work && $binary $input)" >&2
    done
  fi
done
exit $failed

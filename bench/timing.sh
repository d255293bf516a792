# Timing of whole processes for the bench scripts, sourced by them. Both
# clocks are read with shell builtins only: any command run for them would
# count as a child's CPU time.
#
#   timed_run FILE VAR COMMAND...  runs COMMAND (standard output dropped),
#                                  appends its wall time in microseconds to
#                                  FILE and adds its CPU time (user + system,
#                                  microseconds) to the variable named VAR
#   median                         the median of the numbers on standard input

# `times` prints the children's user and system time as "XmY.YYYs"; the sum,
# in microseconds, is left in CPU_US. It writes to a file in the current
# folder (a pipe would run it in a subshell with children of its own).
children_cpu() {
  local lines v total=0 sec
  times >times.txt
  mapfile -t lines <times.txt
  for v in ${lines[1]}; do
    v=${v%s}
    sec=${v#*m}
    total=$((total + (${v%%m*} * 60 + ${sec%.*}) * 1000000 + 10#${sec#*.} * 1000))
  done
  CPU_US=$total
}

timed_run() {
  local file=$1 var=$2 cpu start end
  shift 2
  children_cpu
  cpu=$CPU_US
  start=${EPOCHREALTIME/./}
  "$@" >/dev/null
  end=${EPOCHREALTIME/./}
  echo $((end - start)) >>"$file"
  children_cpu
  printf -v "$var" '%d' $((${!var} + CPU_US - cpu))
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

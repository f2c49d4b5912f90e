#!/usr/bin/env bash
# Times a clean configure, build and test run the way CI meets it: compiler cache off,
# pinned to two processors with two jobs. Prints the wall time of each phase, the
# processor time (user + system) the phase took, which depends less on the load of
# the machine, and the seconds per 1,000 lines of C++.
#   scripts/measure_build.sh [build-folder] [extra cmake arguments...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$(mktemp -d /tmp/diops-measure.XXXXXX)}
shift || true
cpus=${DIOPS_MEASURE_CPUS:-0,1}
jobs=${DIOPS_MEASURE_JOBS:-2}
rm -rf "$build"
mkdir -p "$build"
export CCACHE_DISABLE=1 QT_QPA_PLATFORM=offscreen
lines=$(cd "$root" && git ls-files '*.cpp' '*.h' | xargs cat | wc -l)
TIMEFORMAT='%R %U %S'
# phase <name> <log> <command...>: runs the command, keeps "wall cpu" of it in $name.
phase() {
  local name=$1 log=$2 t
  shift 2
  { t=$( { time "$@" >"$log" 2>&1; } 2>&1 ); } || { tail -40 "$log"; exit 1; }
  printf -v "$name" '%s' "$(awk '{ printf "%.1f %.1f", $1, $2 + $3 }' <<<"$t")"
}
phase t_configure "$build/configure.log" taskset -c "$cpus" cmake -S "$root" -B "$build" -G Ninja "$@"
phase t_build "$build/build.log" taskset -c "$cpus" cmake --build "$build" -j "$jobs"
phase t_ctest "$build/ctest.log" bash -c "cd '$build' && taskset -c '$cpus' ctest -j '$jobs'"
warnings=$(grep -c 'warning:' "$build/build.log" || true)
awk -v a="$t_configure" -v b="$t_build" -v c="$t_ctest" -v l="$lines" -v w="$warnings" -v cpus="$cpus" -v j="$jobs" 'BEGIN {
  split(a, A, " "); split(b, B, " "); split(c, C, " ")
  total = A[1] + B[1] + C[1]
  printf "processors %s, %s jobs, compiler cache off, %d lines of C++\n", cpus, j, l
  printf "          wall s   cpu s\n"
  printf "configure %7.1f %7.1f\nbuild     %7.1f %7.1f\nctest     %7.1f %7.1f\n", A[1], A[2], B[1], B[2], C[1], C[2]
  printf "total     %7.1f %7.1f  (%.1f s per 1,000 lines)\nwarnings  %d\n", total, A[2] + B[2] + C[2], total * 1000 / l, w }'
tail -3 "$build/ctest.log"

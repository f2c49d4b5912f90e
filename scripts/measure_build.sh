#!/usr/bin/env bash
# Times a clean configure, build and test run the way CI meets it: compiler cache off,
# pinned to two processors with two jobs. Prints the wall time of each phase and the
# seconds per 1,000 lines of C++.
#   scripts/measure_build.sh [build-folder] [extra cmake arguments...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$(mktemp -d /tmp/diops-measure.XXXXXX)}
shift || true
cpus=${DIOPS_MEASURE_CPUS:-0,1}
jobs=${DIOPS_MEASURE_JOBS:-2}
rm -rf "$build"
export CCACHE_DISABLE=1 QT_QPA_PLATFORM=offscreen
lines=$(cd "$root" && git ls-files '*.cpp' '*.h' | xargs cat | wc -l)
now() { date +%s.%N; }
t0=$(now)
taskset -c "$cpus" cmake -S "$root" -B "$build" -G Ninja "$@" >/dev/null
t1=$(now)
taskset -c "$cpus" cmake --build "$build" -j "$jobs" >"$build/build.log" 2>&1 || { tail -40 "$build/build.log"; exit 1; }
t2=$(now)
(cd "$build" && taskset -c "$cpus" ctest -j "$jobs" >"$build/ctest.log" 2>&1) || { tail -40 "$build/ctest.log"; exit 1; }
t3=$(now)
warnings=$(grep -c 'warning:' "$build/build.log" || true)
awk -v a="$t0" -v b="$t1" -v c="$t2" -v d="$t3" -v l="$lines" -v w="$warnings" -v cpus="$cpus" -v j="$jobs" 'BEGIN {
  printf "processors %s, %s jobs, compiler cache off, %d lines of C++\n", cpus, j, l
  printf "configure %7.1f s\nbuild     %7.1f s\nctest     %7.1f s\ntotal     %7.1f s  (%.1f s per 1,000 lines)\nwarnings  %d\n",
         b-a, c-b, d-c, d-a, (d-a)*1000/l, w }'
tail -3 "$build/ctest.log"

#!/usr/bin/env bash
# Installs what is missing, configures and builds into build/ (or $DIOPS_BUILD_DIR).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${DIOPS_BUILD_DIR:-$root/build}
"$root/scripts/deps.sh"
jobs=${DIOPS_JOBS:-$(nproc)}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$jobs"

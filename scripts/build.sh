#!/usr/bin/env bash
# Installs what is missing, configures and builds into build/ (or $DIOPS_BUILD_DIR)
# with the CMake preset $DIOPS_PRESET (default release; see scripts/build_env.sh).
set -euo pipefail
source "$(dirname "$0")/build_env.sh"
"$root/scripts/deps.sh"
jobs=${DIOPS_JOBS:-$(nproc)}
cmake -S "$root" -B "$build" --preset "$preset" >/dev/null
cmake --build "$build" -j "$jobs"

#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program.
set -euo pipefail
source "$(dirname "$0")/build_env.sh"
"$root/scripts/build.sh"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "Sem display: o programa roda com QT_QPA_PLATFORM=offscreen." >&2
  export QT_QPA_PLATFORM=offscreen
fi
exec "$build/app/diops" "$@"

# Sourced by the scripts: the source folder, the CMake preset (DIOPS_PRESET, default
# "release": no debug information; "release-debuginfo" and "debug" add it) and the
# build folder (DIOPS_BUILD_DIR, default build/ for release, build-<preset> otherwise).
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
preset=${DIOPS_PRESET:-release}
if [ "$preset" = release ]; then
  build=${DIOPS_BUILD_DIR:-$root/build}
else
  build=${DIOPS_BUILD_DIR:-$root/build-$preset}
fi

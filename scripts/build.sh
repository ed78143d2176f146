#!/bin/sh
# Configures and builds the given presets, whole or only the targets named after --target
# (with what they depend on); by default the one whose programs this machine runs
# (scripts/tested-build.sh: win32, the build that ships, where it runs 32-bit programs):
#   build.sh [win32] [win64] [--target TARGET...]
set -eu
cd "$(dirname "$0")/.."
presets=""
while [ $# -gt 0 ] && [ "$1" != --target ]; do
  presets="$presets $1"
  shift
done
for preset in ${presets:-$(scripts/tested-build.sh)}; do
  # Configure every time: folders join the build when their CMakeLists.txt appears.
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" "$@"
done

#!/bin/sh
# Configures and builds the given presets, whole or only the targets named after --target
# (with what they depend on). The default, win32, is the build that ships and that the
# tests run; win64 builds the product only, to keep it clean for 64-bit:
#   build.sh [win32] [win64] [--target TARGET...]
set -eu
cd "$(dirname "$0")/.."
presets=""
while [ $# -gt 0 ] && [ "$1" != --target ]; do
  presets="$presets $1"
  shift
done
for preset in ${presets:-win32}; do
  # Configure every time: folders join the build when their CMakeLists.txt appears.
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" "$@"
done

#!/bin/sh
# Configures and builds the given presets (default: both).
set -eu
cd "$(dirname "$0")/.."
for preset in ${*:-win32 win64}; do
  # Configure every time: folders join the build when their CMakeLists.txt appears.
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
done

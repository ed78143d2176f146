#!/bin/sh
# Configures and builds the given presets (default: both).
set -eu
cd "$(dirname "$0")/.."
for preset in ${*:-win32 win64}; do
  [ -f "build/$preset/build.ninja" ] || cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
done

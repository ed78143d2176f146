#!/bin/sh
# Installs what is missing, builds both presets and runs every test of the win64 build
# under Wine on a virtual display. Extra arguments go to ctest (for example -R Entry).
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh win32 win64
exec scripts/run-tests.sh build/win64 "$@"

#!/bin/sh
# Installs what is missing, builds both presets and runs every test of the win64 build
# under Wine on a virtual display. Extra arguments go to ctest (for example -R Entry).
# Ends with the time that each phase took.
set -eu
cd "$(dirname "$0")/.."
phases=""
timed() {
  phase=$1
  shift
  start=$(date +%s)
  code=0
  "$@" || code=$?
  phases="$phases, $phase $(($(date +%s) - start)) s"
  return $code
}
timed packages scripts/setup.sh
timed win32 scripts/build.sh win32
timed win64 scripts/build.sh win64
timed prefix scripts/wine-prefix.sh "$PWD/build/win64/wineprefix" "$PWD/build/win64/stage"
status=0
timed tests scripts/run-tests.sh build/win64 "$@" || status=$?
echo "test.sh: ${phases#, }"
exit $status

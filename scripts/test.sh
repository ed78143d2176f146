#!/bin/sh
# Installs what is missing, builds the 32-bit build that ships and runs every test of it
# under Wine (its 32-bit half) on a virtual display. Extra arguments go to ctest (for example -R Entry).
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
timed prefix scripts/wine-prefix.sh "$PWD/build/win32/wineprefix" "$PWD/build/win32/stage"
status=0
timed tests scripts/run-tests.sh build/win32 "$@" || status=$?
echo "test.sh: ${phases#, }"
exit $status

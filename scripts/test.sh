#!/bin/sh
# Installs what is missing, builds the 32-bit build that ships and runs every test under
# Wine on a virtual display: of the 32-bit build where this machine runs 32-bit programs,
# else of the same code built for x86_64, with the 32-bit build checked beside it on the
# build machine (scripts/tested-build.sh). Extra arguments go to ctest (for example
# -R Entry). Ends with the time that each phase took.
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
tested=$(scripts/tested-build.sh)
if [ "$tested" = win32 ]; then
  timed win32 scripts/build.sh win32
else
  echo "test.sh: this machine's kernel refuses 32-bit programs, so Wine cannot run the 32-bit" \
       "build: the tests run the 64-bit one, and check the 32-bit one's files and installer"
  # What the checks of the shipping build read: its staged folder and its installer.
  timed win32 scripts/build.sh win32 --target k3307_stage_all k3307_installer
  timed win64 scripts/build.sh win64
fi
timed prefix scripts/wine-prefix.sh "$PWD/build/$tested/wineprefix" "$PWD/build/$tested/stage"
status=0
timed tests scripts/run-tests.sh "build/$tested" "$@" || status=$?
echo "test.sh: ${phases#, } ($tested build tested)"
exit $status

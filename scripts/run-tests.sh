#!/bin/sh
# Runs the tests of one built win64 tree under Wine on a virtual display:
#   run-tests.sh BUILD_DIR [ctest arguments, for example -R Entry]
set -eu
cd "$(dirname "$0")/.."
build=$(cd "$1" && pwd)
shift

scripts/wine-prefix.sh "$build/wineprefix" "$build/stage"

export WINEPREFIX="$build/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

# wineserver and Wine's background services start outside CTest's pipes, so CTest does
# not wait for them after each test; they end inside the display's lifetime.
xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" sh -c '
  wineserver -p
  wine cmd /c exit >/dev/null 2>&1
  status=0
  ctest --test-dir "$0" --output-on-failure -j2 "$@" || status=$?
  wineserver -k
  exit $status
' "$build" "$@"

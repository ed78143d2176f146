#!/bin/sh
# Builds the build that the tests run (scripts/tested-build.sh: win32, the build that
# ships, where this machine runs 32-bit programs) and runs every benchmark (or those
# named) under Wine:
#   bench.sh [name...]
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh
preset=$(scripts/tested-build.sh)
scripts/build.sh "$preset"
build=$PWD/build/$preset
# One user of the tree's Wine server at a time: a test run's closing wineserver -k would
# end the benchmarks, and theirs the tests.
exec 9>"$build/test-run.lock"
flock 9
scripts/wine-prefix.sh "$build/wineprefix" "$build/stage"
export WINEPREFIX="$build/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
names=${*:-$(cd "$build/bench-bin" 2>/dev/null && ls *.exe | sed 's/\.exe$//')}
xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" sh -c '
  build=$0
  for name in "$@"; do
    echo "== $name"
    (cd "$build/bench-bin" && wine "$name.exe")
  done
  wineserver -k || true
' "$build" $names

#!/bin/sh
# Runs the tests of one built win64 tree under Wine on a virtual display:
#   run-tests.sh BUILD_DIR [ctest arguments, for example -R Entry]
set -eu
cd "$(dirname "$0")/.."
build=$(cd "$1" && pwd)
shift

# Wine takes its code pages and file-name encoding from the locale it starts in: the
# tests run in one UTF-8 locale whatever the caller's is (tests that need another set
# their own).
export LANG=C.UTF-8
unset LC_ALL LC_CTYPE LANGUAGE

scripts/wine-prefix.sh "$build/wineprefix" "$build/stage"
rm -f "$build/wine-exec.log"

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
  if [ -s "$0/wine-exec.log" ]; then
    echo "Programs that Wine ended before they ran, started again:"
    cat "$0/wine-exec.log"
  fi
  exit $status
' "$build" "$@"

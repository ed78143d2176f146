#!/bin/sh
# Runs the tests of one built tree (win32 or win64) under Wine on a virtual display:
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

# One run at a time per tree: a run ends with "wineserver -k", which would kill the
# programs of another run in the same prefix mid-start (they end at once with status 0
# or 1 and no output), and leave it a server that quits between tests.
exec 9>"$build/test-run.lock"
if ! flock -n 9; then
  echo "run-tests: another test run holds $build; waiting for it to end"
  flock 9
fi

scripts/wine-prefix.sh "$build/wineprefix" "$build/stage" 9>&-

export WINEPREFIX="$build/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
# Where wine-exec notes the programs that Wine ended before they printed anything.
export K3307_WINE_EXEC_LOG="$build/wine-exec.log"
rm -f "$K3307_WINE_EXEC_LOG"

# A server left from the prefix's set-up would take the place of the persistent one
# below: let it end first. One that lives on (left by an interrupted run, or serving
# someone's program in this prefix) is ended, as the end of a run would end it.
if ! timeout 60 wineserver -w; then
  echo "run-tests: a Wine server of $WINEPREFIX still runs after 60 s; ending it"
  wineserver -k || true
  timeout 60 wineserver -w || true
fi

# wineserver and Wine's background services start outside CTest's pipes, so CTest does
# not wait for them after each test; they end inside the display's lifetime. The lock
# stays with this shell alone, so nothing Wine leaves behind can hold it. The tests wait
# on Wine far more than they compute: three at a time keep two processors busy. The
# builds among them run alone (RUN_SERIAL), and those on this shared display take turns
# (RESOURCE_LOCK desktop).
xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" sh -c '
  build=$0
  if ! wineserver -p; then
    echo "run-tests: could not start a persistent Wine server for $WINEPREFIX" >&2
    exit 1
  fi
  wine cmd /c exit >/dev/null 2>&1
  status=0
  ctest --test-dir "$build" --output-on-failure -j3 "$@" || status=$?
  wineserver -k
  if [ -s "$K3307_WINE_EXEC_LOG" ]; then
    echo "Programs that Wine ended before they printed anything:"
    cat "$K3307_WINE_EXEC_LOG"
  fi
  exit $status
' "$build" "$@" 9>&-

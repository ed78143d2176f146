#!/bin/sh
# Installs what is missing, builds both presets and runs every test of the win64 build
# under Wine on a virtual display. Extra arguments go to ctest (for example -R Entry).
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh win32 win64

build=$PWD/build/win64
scripts/wine-prefix.sh "$build/wineprefix"

export WINEPREFIX="$build/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export K3307_SOURCE_DIR="$PWD"

# wineserver and Wine's background services start outside CTest's pipes, so CTest does
# not wait for them after each test; they are ended inside the display's lifetime.
xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" sh -c '
  wineserver -p
  wine cmd /c exit >/dev/null 2>&1
  status=0
  ctest --test-dir "$0" --output-on-failure -j2 "$@" || status=$?
  wineserver -k
  exit $status
' "$build" "$@"

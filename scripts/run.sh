#!/bin/sh
# Builds the staged program folder and the page walk, and no test, and starts the wizard
# under Wine from a fresh copy of the staged program folder (build/PRESET/run), so every
# run is a first start. With no display it walks the wizard's pages on a virtual one,
# saves a screenshot of each into the build folder, prints their paths and ends the
# wizard with "builder.exe -q".
set -eu
cd "$(dirname "$0")/.."
# It runs the 32-bit build that ships, or the 64-bit one on a machine that cannot run
# 32-bit programs (scripts/tested-build.sh). K3307_RUN_BUILD names an already built tree
# to run instead.
build=${K3307_RUN_BUILD:-}
if [ -z "$build" ]; then
  scripts/setup.sh
  preset=$(scripts/tested-build.sh)
  [ "$preset" = win32 ] || echo "run: this machine cannot run 32-bit programs: running the 64-bit build"
  # The walk that shows the pages when there is no display depends on the staged folder:
  # naming it builds both.
  scripts/build.sh "$preset" --target WizardWalk
  build=$PWD/build/$preset
fi
build=$(cd "$build" && pwd)

# Wine needs a UTF-8 locale for file names outside ASCII; the caller's own one is kept
# when it is UTF-8, so the wizard speaks the caller's language.
case "${LC_ALL:-${LC_CTYPE:-${LANG:-}}}" in
  *UTF-8*|*utf8*) ;;
  *) export LANG=C.UTF-8; unset LC_ALL LC_CTYPE ;;
esac

run=$build/run
rm -rf "$run"
cp -a "$build/stage" "$run"
scripts/wine-prefix.sh "$build/run-prefix" "$run"

export WINEPREFIX="$build/run-prefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

if [ -n "${DISPLAY:-}" ]; then
  exec wine "$run/builder.exe" "$@"
fi

# No display: walk the main path on a virtual one (welcome, the password page with the
# network's name, setup complete, then the Connecting Spot page once the PC is off Wi-Fi)
# and keep a picture of each page, named for the UI language.
language=$(echo "${LC_ALL:-${LC_MESSAGES:-${LANG:-}}}" | cut -c1-2)
case $language in [a-z][a-z]) ;; *) language=en ;; esac
status=0
xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" sh -c '
  walk=$0 run=$1 build=$2 name=$3
  status=0
  wine "$walk" "$(winepath -w "$run")" "$(winepath -w "$build")" "$name" || status=$?
  wineserver -k
  exit $status
' "$build/tests-bin/WizardWalk.exe" "$run" "$build" "screenshot-$language" || status=$?
for page in welcome password done spot; do
  picture=$build/screenshot-$language-$page
  [ -f "$picture.bmp" ] || continue
  convert "$picture.bmp" "$picture.png" && rm -f "$picture.bmp"
  echo "$picture.png"
done
exit $status

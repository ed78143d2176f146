#!/bin/sh
# Builds the wizard and starts it under Wine from a fresh copy of the staged program
# folder (build/win64/run), so every run is a first start. With no display it runs on a
# virtual one, saves a screenshot into the build folder, prints its path and ends the
# wizard with "builder.exe -q".
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh win64

# Wine needs a UTF-8 locale for file names outside ASCII; the caller's own one is kept
# when it is UTF-8, so the wizard speaks the caller's language.
case "${LC_ALL:-${LC_CTYPE:-${LANG:-}}}" in
  *UTF-8*|*utf8*) ;;
  *) export LANG=C.UTF-8; unset LC_ALL LC_CTYPE ;;
esac

build=$PWD/build/win64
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

xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" sh -c '
  run=$0 shot=$1
  wine "$run/builder.exe" &
  for i in $(seq 1 150); do
    xdotool search --name "^K3307MainForm\$" >/dev/null 2>&1 && break
    sleep 0.2
  done
  sleep 2
  import -window root "$shot"
  wine "$run/builder.exe" -q
  status=0
  wait $! || status=$?
  echo "builder.exe -q ended the wizard; its exit code: $status"
  wineserver -k
' "$run" "$build/screenshot.png"
echo "$build/screenshot.png"

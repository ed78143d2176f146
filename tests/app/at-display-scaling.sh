#!/bin/sh
# Runs the display-scaling test program under Wine with the display set to DPI dots per
# inch (96, 120, 144: 100, 125, 150 % scaling), in a Wine prefix of its own (a copy of the
# build's template) so that no other test sees the setting:
#   at-display-scaling.sh BUILD_DIR DPI PROGRAM.exe
# A picture of each page goes to BUILD_DIR/display-scaling/DPI-PAGE.png.
set -u
build=$1 dpi=$2 program=$3
here=$(cd "$(dirname "$0")" && pwd)
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPREFIX=$build/wineprefix-dpi-$dpi
pictures=$build/display-scaling

stop_server() {
  while wineserver -k >/dev/null 2>&1; do sleep 0.2; done
}
cleanup() {
  stop_server
  rm -rf "$WINEPREFIX"
}
trap cleanup EXIT

rm -rf "$WINEPREFIX"
if ! "$here/../../scripts/wine-prefix.sh" "$WINEPREFIX" "$build/stage" >/dev/null 2>&1; then
  echo "cannot make the Wine prefix $WINEPREFIX"
  exit 1
fi
# The display's DPI, where the platform's display settings keep it.
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1 ||
  { echo "cannot set LogPixels in $WINEPREFIX"; exit 1; }
mkdir -p "$pictures"
rm -f "$pictures/$dpi-"*
K3307_EXPECTED_DPI=$dpi K3307_DISPLAY_PICTURES=$(winepath -w "$pictures") wine "$program"
status=$?
for picture in "$pictures/$dpi-"*.bmp; do
  [ -f "$picture" ] || continue
  convert "$picture" "${picture%.bmp}.png" && rm -f "$picture"
done
exit $status

#!/bin/sh
# Checks what an installer packs, from makensis's report of the build that made it:
#   check-installer-files.sh INSTALLER.log
# - no simulator and no test tool is among the files: the scripted wlanapi.dll beside
#   builder.exe would replace the platform's WLAN service, the simulated tablet would
#   answer in place of a real one, BoardEvent.exe fakes board events;
# - the four deliverables, the device maker's components (our stand-ins), the language
#   catalogs and the skin are all there.
set -u
here=$(cd "$(dirname "$0")" && pwd)
log=${1:-}
if [ ! -f "$log" ]; then
  echo "FAIL: no installer report $log: the installer was not built (makensis missing?)"
  exit 1
fi

never_shipped="wlanapi.dll wlanapi-scenario.ini TabletSim.dll TabletSim.ini BoardEvent.exe"
shipped="builder.exe BridgeInterface.dll TvInterface.dll WlanScout.dll
  BoardWmi.dll ApHost.exe pngfile.dll TvMultiLang.dll"

failures=0
fail() {
  printf 'FAIL: %s\n' "$*"
  failures=$((failures + 1))
}

files=$("$here/installer-files.sh" "$log") || exit 1
[ -n "$files" ] || fail "the installer packs no file into the program folder"
# Names compare without regard to case, as Windows opens them; in any folder.
names=$(printf '%s\n' "$files" | sed 's|.*/||' | tr 'A-Z' 'a-z')
has() { echo "$names" | grep -qxF "$(echo "$1" | tr 'A-Z' 'a-z')"; }

for name in $never_shipped; do
  has "$name" && fail "the installer packs $name, which must never ship"
done
for name in $shipped; do
  has "$name" || fail "the installer lacks $name"
done
printf '%s\n' "$files" | grep -q '^TvMultiLang\.[^/]*\.lang$' || fail "the installer packs no language catalog"
printf '%s\n' "$files" | grep -q '^resource/button/' || fail "the installer packs no skin (resource/button)"

if [ "$failures" -gt 0 ]; then
  echo "$failures problem(s); the installer packs:"
  printf '%s\n' "$files"
  exit 1
fi
echo "OK: $(printf '%s\n' "$files" | wc -l) files, no simulator among them"

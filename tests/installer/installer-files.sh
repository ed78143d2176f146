#!/bin/sh
# Lists what an installer puts into its program folder, from makensis's report of the
# build that made it (-V4, written beside the installer as INSTALLER.log):
#   installer-files.sh INSTALLER.log
# One path per line, relative to the program folder with "/" between folders, sorted.
# The report's "File:" lines are what makensis really packed, each under the folder of
# the "SetOutPath:" before it; the plug-ins it unpacks for itself are left out.
set -u
if [ $# -ne 1 ] || [ ! -f "$1" ]; then
  echo "usage: $0 INSTALLER.log (makensis -V4 report)" >&2
  exit 2
fi
awk '
  /^SetOutPath: "/ {
    folder = $0
    sub(/^SetOutPath: "/, "", folder); sub(/"$/, "", folder)
    next
  }
  /^File: "/ {
    line = $0
    sub(/^File: "/, "", line)
    arrow = index(line, "\"->\"")
    if (arrow) {
      name = substr(line, arrow + 4); sub(/".*/, "", name)
      path = (name ~ /^\$/) ? name : folder "\\" name
    } else {
      name = line; sub(/".*/, "", name)
      path = folder "\\" name
    }
    if (substr(path, 1, 9) != "$INSTDIR\\") next
    path = substr(path, 10)
    gsub(/\\/, "/", path)
    print path
  }
' "$1" | LC_ALL=C sort

#!/bin/sh
# Lists every file that a built tree ships, one path relative to the tree per line:
#   shipped-files.sh TREE
# the staged files its installer packs (from makensis's report beside the installer), the
# installer, and the copy of the uninstaller that the installer writes.
set -u
here=$(cd "$(dirname "$0")" && pwd)
tree=$1

installer=""
for candidate in "$tree"/installer/*-setup.exe; do
  [ -f "$candidate" ] || continue
  if [ -n "$installer" ]; then
    echo "$tree/installer holds more than one installer" >&2
    exit 1
  fi
  installer=$candidate
done
if [ -z "$installer" ] || [ ! -f "$installer.log" ]; then
  echo "$tree/installer holds no installer with its report: is makensis installed?" >&2
  exit 1
fi
name=$(basename "$installer")
"$here/../installer/installer-files.sh" "$installer.log" | sed 's|^|stage/|' || exit 1
echo "installer/$name"
echo "installer/${name%-setup.exe}-uninstall.exe"

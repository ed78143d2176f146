#!/bin/sh
# Checks the shipping installer on the build machine itself:
#   check-shipping-installer.sh INSTALLER
# It is a 32-bit image (the x86-unicode stub, which every Windows runs and which installs
# the 32-bit program the device maker's components need), it packs files, and it was made
# with the script's own bounds (no test's shorter one defined), as makensis's report
# beside it (INSTALLER.log) says.
# Set OBJDUMP to use another objdump than i686-w64-mingw32-objdump.
set -u
here=$(cd "$(dirname "$0")" && pwd)
objdump=${OBJDUMP:-i686-w64-mingw32-objdump}
installer=$1

failures=0
fail() {
  printf 'FAIL: %s\n' "$*"
  failures=$((failures + 1))
}

if [ ! -f "$installer" ] || [ ! -f "$installer.log" ]; then
  echo "FAIL: $installer or its report is missing: build the win32 preset (scripts/build.sh win32)"
  exit 1
fi

format=$("$objdump" -f "$installer" 2>&1 | sed -n 's/.*file format //p' | head -n 1)
[ "$format" = pei-i386 ] || fail "$installer is '$format', not a 32-bit image (pei-i386)"
grep -q 'x86-unicode' "$installer.log" || fail "$installer was not made with the x86-unicode stub"
bounds=$(grep -E '^Command line defined: "(QUIT|SETUP)_WAIT_MS=' "$installer.log" | tr "\n" " ")
[ -z "$bounds" ] || fail "$installer was made with a test's bounds: $bounds"

files=$("$here/installer-files.sh" "$installer.log") || exit 1
[ -n "$files" ] || fail "the installer packs no file"

[ "$failures" -eq 0 ] || exit 1
echo "OK: a 32-bit installer of $(echo "$files" | wc -l) files"

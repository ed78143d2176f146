#!/bin/sh
# Checks the 32-bit installer of the shipping build beside the tested 64-bit one, on the
# build machine itself (it cannot run here):
#   check-shipping-installer.sh WIN32_INSTALLER WIN64_INSTALLER
# Both are images of their own architecture, and the 32-bit one installs exactly the files
# that the 64-bit one does (from makensis's reports beside them, INSTALLER.log), with the
# script's own bounds (no test's shorter one defined).
# Set OBJDUMP to use another objdump than x86_64-w64-mingw32-objdump.
set -u
here=$(cd "$(dirname "$0")" && pwd)
objdump=${OBJDUMP:-x86_64-w64-mingw32-objdump}
win32=$1 win64=$2

failures=0
fail() {
  printf 'FAIL: %s\n' "$*"
  failures=$((failures + 1))
}

for installer in "$win32" "$win64"; do
  [ -f "$installer" ] && [ -f "$installer.log" ] && continue
  echo "FAIL: $installer or its report is missing: build both presets (scripts/build.sh)"
  exit 1
done

format() { "$objdump" -f "$1" 2>&1 | sed -n 's/.*file format //p' | head -n 1; }
[ "$(format "$win32")" = pei-i386 ] || fail "$win32 is '$(format "$win32")', not a 32-bit image (pei-i386)"
[ "$(format "$win64")" = pei-x86-64 ] || fail "$win64 is '$(format "$win64")', not a 64-bit image (pei-x86-64)"
for installer in "$win32" "$win64"; do
  bounds=$(grep -E '^Command line defined: "(QUIT|SETUP)_WAIT_MS=' "$installer.log" | tr "\n" " ")
  [ -z "$bounds" ] || fail "$installer was made with a test's bounds: $bounds"
done

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$here/installer-files.sh" "$win32.log" >"$tmp/win32" || exit 1
"$here/installer-files.sh" "$win64.log" >"$tmp/win64" || exit 1
[ -s "$tmp/win64" ] || fail "the 64-bit installer packs no file"
if ! cmp -s "$tmp/win32" "$tmp/win64"; then
  fail "the installers' file lists differ (< 32-bit, > 64-bit):"
  diff "$tmp/win32" "$tmp/win64" | grep '^[<>]'
fi

[ "$failures" -eq 0 ] || exit 1
echo "OK: a 32-bit and a 64-bit installer of the same $(wc -l <"$tmp/win64") files"

#!/bin/sh
# Checks the shipping installer on the build machine itself:
#   check-shipping-installer.sh WIN32_INSTALLER [WIN64_INSTALLER]
# The shipping one is a 32-bit image (the x86-unicode stub, which installs the 32-bit
# program that the device maker's components need), packs files, and was made with the
# script's own bounds (no test's shorter one defined), as makensis's report beside it
# (INSTALLER.log) says. Where the tests run the 64-bit tree (on a machine that cannot run
# 32-bit programs), its installer, the one they run, must pack exactly the same files.
# Set OBJDUMP to use another objdump than x86_64-w64-mingw32-objdump (it reads both).
set -u
here=$(cd "$(dirname "$0")" && pwd)
objdump=${OBJDUMP:-x86_64-w64-mingw32-objdump}
win32=$1 win64=${2:-}

failures=0
fail() {
  printf 'FAIL: %s\n' "$*"
  failures=$((failures + 1))
}

for installer in "$win32" $win64; do
  [ -f "$installer" ] && [ -f "$installer.log" ] && continue
  echo "FAIL: $installer or its report is missing: build the presets (scripts/build.sh)"
  exit 1
done

format() { "$objdump" -f "$1" 2>&1 | sed -n 's/.*file format //p' | head -n 1; }
[ "$(format "$win32")" = pei-i386 ] || fail "$win32 is '$(format "$win32")', not a 32-bit image (pei-i386)"
grep -q '"TARGET=x86-unicode"' "$win32.log" || fail "$win32 was not made with the x86-unicode stub"
if [ -n "$win64" ]; then
  [ "$(format "$win64")" = pei-x86-64 ] || fail "$win64 is '$(format "$win64")', not a 64-bit image (pei-x86-64)"
fi
for installer in "$win32" $win64; do
  bounds=$(grep -E '^Command line defined: "(QUIT|SETUP)_WAIT_MS=' "$installer.log" | tr "\n" " ")
  [ -z "$bounds" ] || fail "$installer was made with a test's bounds: $bounds"
done

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$here/installer-files.sh" "$win32.log" >"$tmp/win32" || exit 1
[ -s "$tmp/win32" ] || fail "the 32-bit installer packs no file"
if [ -n "$win64" ]; then
  "$here/installer-files.sh" "$win64.log" >"$tmp/win64" || exit 1
  if ! cmp -s "$tmp/win32" "$tmp/win64"; then
    fail "the installers' file lists differ (< 32-bit, > 64-bit):"
    diff "$tmp/win32" "$tmp/win64" | grep '^[<>]'
  fi
fi

[ "$failures" -eq 0 ] || exit 1
echo "OK: the 32-bit installer packs $(wc -l <"$tmp/win32") files${win64:+, the same as the 64-bit one}"

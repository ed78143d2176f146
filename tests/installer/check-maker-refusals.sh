#!/bin/sh
# The check of a folder of the device maker's components, on the build machine:
#   check-maker-refusals.sh CHECK_SCRIPT OBJDUMP FORMAT MAKER_DIR
# MAKER_DIR holds the tests' own sound "maker" components, images of FORMAT (the build's:
# pei-i386 for the 32-bit one); each case below spoils a copy of it one way, and the check
# must refuse it, naming what is wrong, and copy nothing. A board library for the other
# word size is made with that mingw-w64 compiler when present.
set -u
check=$1 objdump=$2 format=$3 maker=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
fail() {
  printf 'FAIL: %s\n' "$*"
  failures=$((failures + 1))
}

# A copy of the sound folder, spoiled by the commands given.
spoiled() {
  rm -rf "$work/given" "$work/out"
  cp -r "$maker" "$work/given"
  rm -f "$work/given/maker-components.log"
  (cd "$work/given" && eval "$1")
}

# The check refuses the folder and names the fault; nothing is copied.
expect_refused() {
  label=$1 spoil=$2 named=$3
  spoiled "$spoil"
  if sh "$check" "$objdump" "$format" "$work/given" "$work/out" 2>"$work/message"; then
    fail "$label: accepted"
  fi
  grep -qF "$named" "$work/message" || fail "$label: the message does not say '$named': $(cat "$work/message")"
  [ -e "$work/out" ] && fail "$label: files were copied all the same"
}

spoiled ":"
if ! sh "$check" "$objdump" "$format" "$work/given" "$work/out" 2>"$work/message"; then
  fail "the sound folder is refused: $(cat "$work/message")"
fi
for name in BoardWmi.dll pngfile.dll TvMultiLang.dll ApHost.exe; do
  cmp -s "$work/given/$name" "$work/out/$name" || fail "the sound folder's $name was not copied as it is"
done

expect_refused "a missing component" "rm ApHost.exe" "ApHost.exe is missing"
expect_refused "a file of another name" "echo notes >readme.txt" "readme.txt is none of the components"
expect_refused "a name in other letters" "mv pngfile.dll PngFile.dll" "PngFile.dll is none of the components"
expect_refused "no image at all" "echo text >TvMultiLang.dll" "TvMultiLang.dll is not a $format image (not an image at all)"
expect_refused "a library in the program's place" "cp pngfile.dll ApHost.exe" "ApHost.exe is a library, not a program"
expect_refused "a program in a library's place" "cp ApHost.exe BoardWmi.dll" "BoardWmi.dll is a program, not a library"
expect_refused "another library's exports" "cp TvMultiLang.dll pngfile.dll" \
  "pngfile.dll lacks the export(s) ReadPngEx FreePngData"
expect_refused "several faults at once" "rm BoardWmi.dll; cp TvMultiLang.dll pngfile.dll" "refused: 2 fault(s)"

if [ "$format" = pei-i386 ]; then
  compiler=x86_64-w64-mingw32-gcc other=pei-x86-64
else
  compiler=i686-w64-mingw32-gcc other=pei-i386
fi
if command -v "$compiler" >/dev/null 2>&1; then
  printf '%s\n' '__declspec(dllexport) unsigned char TvWMI_Open(void) { return 1; }' \
    '__declspec(dllexport) void TvWMI_RegisterEvent(void) {}' \
    '__declspec(dllexport) void TvWMI_GetDeviceStatus(unsigned d, unsigned *s) { (void)d; *s = 0; }' \
    '__declspec(dllexport) int TvWMI_DeviceControl(unsigned c, unsigned a) { (void)c; (void)a; return 0; }' >"$work/board.c"
  if "$compiler" -shared -o "$work/BoardWmiOther.dll" "$work/board.c"; then
    expect_refused "a board library of the other word size" "cp '$work/BoardWmiOther.dll' BoardWmi.dll" \
      "BoardWmi.dll is not a $format image ($other)"
  else
    fail "cannot make a 64-bit library with $compiler"
  fi
else
  echo "SKIPPED: no $compiler to make a library of the other word size"
fi

if [ "$failures" -gt 0 ]; then
  echo "$failures problem(s)"
  exit 1
fi
echo "OK: a sound folder is taken, every spoiled one refused"

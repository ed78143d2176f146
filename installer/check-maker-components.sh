#!/bin/sh
# Checks a folder of the device maker's own components before the installer packs them in
# place of our stand-ins, and copies them, checked, into OUT_DIR:
#   check-maker-components.sh OBJDUMP FORMAT FOLDER OUT_DIR
# FORMAT is the image format the build's program loads (pei-i386 for the 32-bit build).
# The folder must hold each component below, and nothing else: a program or library of
# that format, exporting by name every entry point the system calls. Every fault found is
# named on standard error, and then nothing is copied.
set -u
objdump=$1 format=$2 folder=$3 out=$4

# name, kind, the exports called
components="BoardWmi.dll:library:TvWMI_Open TvWMI_RegisterEvent TvWMI_GetDeviceStatus TvWMI_DeviceControl
pngfile.dll:library:ReadPngEx FreePngData
TvMultiLang.dll:library:TvTranslateStr
ApHost.exe:program:"

# The machine a Windows image is for, from its header, for an image this objdump cannot
# read (one for another machine); empty for a file that is no image at all.
image_machine() {
  [ "$(head -c 2 "$1")" = MZ ] || return
  header=$(od -An -t u4 -j 60 -N 4 "$1" | tr -d ' ')
  [ -n "$header" ] && [ "$(od -An -c -j "$header" -N 4 "$1" | tr -d ' ')" = 'PE\0\0' ] || return
  case $(od -An -t x2 -j $((header + 4)) -N 2 "$1" | tr -d ' ') in
    014c) echo pei-i386 ;;
    8664) echo pei-x86-64 ;;
    aa64) echo "an ARM64 image" ;;
    *) echo "an image for another machine" ;;
  esac
}

faults=0
fault() {
  printf 'device maker components in %s: %s\n' "$folder" "$*" >&2
  faults=$((faults + 1))
}

if [ ! -d "$folder" ]; then
  fault "no such folder"
  exit 1
fi
names=$(echo "$components" | cut -d: -f1)

for path in "$folder"/* "$folder"/.[!.]*; do
  [ -e "$path" ] || continue
  name=$(basename "$path")
  echo "$names" | grep -qxF "$name" ||
    fault "$name is none of the components the package takes ($(echo $names | sed 's/ /, /g'))"
done

echo "$components" | while IFS=: read -r name kind exports; do
  path=$folder/$name
  if [ ! -f "$path" ]; then
    echo "$name is missing"
    continue
  fi
  header=$("$objdump" -p "$path" 2>/dev/null)
  found=$(echo "$header" | sed -n 's/.*file format //p' | head -n 1)
  [ -n "$found" ] || found=$(image_machine "$path")
  if [ "$found" != "$format" ]; then
    echo "$name is not a $format image (${found:-not an image at all}): the program cannot load it"
    continue
  fi
  # objdump names the DLL flag on a line of its own under Characteristics.
  is_library=no
  echo "$header" | sed -n '/^Characteristics/,/^$/p' | grep -qx '[[:space:]]*DLL' && is_library=yes
  [ "$kind" = library ] && [ "$is_library" = no ] && echo "$name is a program, not a library"
  [ "$kind" = program ] && [ "$is_library" = yes ] && echo "$name is a library, not a program"
  # The names GetProcAddress finds: the export name table.
  exported=$(echo "$header" | sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/p' | sed -n 's/^[[:space:]]*\[ *[0-9]*\] //p')
  missing=""
  for export in $exports; do
    echo "$exported" | grep -qxF "$export" || missing="$missing $export"
  done
  [ -n "$missing" ] && echo "$name lacks the export(s)$missing"
done >"$out.faults"
while read -r line; do fault "$line"; done <"$out.faults"
rm -f "$out.faults"

if [ "$faults" -gt 0 ]; then
  echo "device maker components in $folder refused: $faults fault(s); nothing is packed" >&2
  exit 1
fi
rm -rf "$out"
mkdir -p "$out"
for name in $names; do
  cp "$folder/$name" "$out/$name" || exit 1
done

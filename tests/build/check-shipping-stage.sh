#!/bin/sh
# Checks the staged folder of the 32-bit (shipping) build on the build machine itself:
#   check-shipping-stage.sh STAGE NAME.dll=EXPORTS.def...
# - every program and DLL in STAGE is a 32-bit image;
# - every DLL in STAGE is named in the arguments, and exports exactly the names of its
#   .def file: callers look them up undecorated, so an "@N" suffix or a stray export fails;
# - no program or DLL imports a MinGW runtime DLL, which no Windows PC has beside it.
# Set OBJDUMP to use another objdump than i686-w64-mingw32-objdump.
set -u
objdump=${OBJDUMP:-i686-w64-mingw32-objdump}

if [ $# -lt 1 ]; then
  echo "usage: $0 STAGE NAME.dll=EXPORTS.def..." >&2
  exit 2
fi
stage=$1
shift

if [ ! -d "$stage" ]; then
  echo "FAIL: the 32-bit stage $stage is missing: build the win32 preset first" \
       "(scripts/build.sh win32)"
  exit 1
fi

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# The names a .def file exports: the first word of each line after EXPORTS, without
# an "=internal" part; comments start with ";".
def_exports() {
  awk '
    { sub(/;.*/, "") }
    /^[ \t]*EXPORTS([ \t]|$)/ { inside = 1; sub(/^[ \t]*EXPORTS/, "") }
    /^[ \t]*(LIBRARY|NAME|SECTIONS|HEAPSIZE|STACKSIZE|VERSION)([ \t]|$)/ { inside = 0; next }
    inside && NF { name = $1; sub(/=.*/, "", name); print name }
  ' "$1" | LC_ALL=C sort
}

# The names in the export table of an objdump -p listing.
image_exports() {
  awk '
    /^\[Ordinal\/Name Pointer\] Table/ { inside = 1; next }
    inside && /^[ \t]*$/ { inside = 0 }
    inside && /^[ \t]*\[ *[0-9]+\]/ { print $NF }
  ' "$1" | LC_ALL=C sort
}

# Expected export lists, by lower-case DLL name.
for pair in "$@"; do
  dll=${pair%%=*}
  def=${pair#*=}
  if [ "$dll" = "$pair" ] || [ ! -f "$def" ]; then
    fail "$pair: expected NAME.dll=EXPORTS.def with an existing .def file"
    continue
  fi
  def_exports "$def" >"$tmp/$(echo "$dll" | tr 'A-Z' 'a-z').expected"
  [ -s "$tmp/$(echo "$dll" | tr 'A-Z' 'a-z').expected" ] || fail "$def lists no exports"
done

images=0
for image in "$stage"/*; do
  case $(echo "$image" | tr 'A-Z' 'a-z') in
    *.dll | *.exe) ;;
    *) continue ;;
  esac
  name=$(basename "$image")
  key=$(echo "$name" | tr 'A-Z' 'a-z')
  images=$((images + 1))
  if ! "$objdump" -p "$image" >"$tmp/listing" 2>"$tmp/error"; then
    fail "$name: not a 32-bit image ($(head -n 1 "$tmp/error"))"
    continue
  fi
  format=$(sed -n 's/.*file format //p' "$tmp/listing" | head -n 1)
  if [ "$format" != pei-i386 ]; then
    fail "$name: file format is '$format', not a 32-bit image (pei-i386)"
  fi

  grep -i 'DLL Name:' "$tmp/listing" | sed 's/.*DLL Name: *//' >"$tmp/imports"
  runtime=$(grep -iE '^(libgcc_s|libstdc\+\+|libwinpthread)' "$tmp/imports" | tr '\n' ' ')
  [ -z "$runtime" ] || fail "$name imports MinGW runtime DLLs: $runtime"

  case $key in *.dll) ;; *) continue ;; esac
  image_exports "$tmp/listing" >"$tmp/actual"
  decorated=$(grep '@' "$tmp/actual" | tr '\n' ' ')
  [ -z "$decorated" ] || fail "$name exports decorated names: $decorated"
  if [ ! -f "$tmp/$key.expected" ]; then
    fail "$name: no expected export list was given for it (add NAME.dll=EXPORTS.def)"
    continue
  fi
  touch "$tmp/$key.seen"
  missing=$(LC_ALL=C comm -23 "$tmp/$key.expected" "$tmp/actual" | tr '\n' ' ')
  extra=$(LC_ALL=C comm -13 "$tmp/$key.expected" "$tmp/actual" | tr '\n' ' ')
  [ -z "$missing" ] || fail "$name lacks exports: $missing"
  [ -z "$extra" ] || fail "$name has exports that its .def does not list: $extra"
done

for pair in "$@"; do
  dll=${pair%%=*}
  key=$(echo "$dll" | tr 'A-Z' 'a-z')
  [ -f "$tmp/$key.expected" ] && [ ! -f "$tmp/$key.seen" ] && fail "$dll is not in $stage"
done
[ "$images" -gt 0 ] || fail "$stage holds no program or DLL"

if [ "$failures" -gt 0 ]; then
  echo "$failures problem(s) in $stage"
  exit 1
fi
echo "OK: $images images in $stage: 32-bit, exports as their .def files list, no MinGW runtime imports"

#!/bin/sh
# Shows that check-shipping-stage.sh refuses what it is there to refuse: small 32-bit DLLs
# are built here, each with one fault, and every case must end with its own diagnostic.
#   check-shipping-stage-test.sh
set -u
here=$(cd "$(dirname "$0")" && pwd)
check=$here/check-shipping-stage.sh
cc=${CC32:-i686-w64-mingw32-gcc-posix}
cxx=${CXX32:-i686-w64-mingw32-g++-posix}

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp" || exit 1

cat >lib.c <<'EOF'
#include <windows.h>
int WINAPI Open(int a, int b) { return a + b; }
int WINAPI Close(int a) { return a; }
EOF
# A C++ DLL linked the compiler's default way pulls in the runtime DLLs.
cat >runtime.cpp <<'EOF'
#include <stdexcept>
#include <string>
extern "C" int __stdcall Open(int a, int b)
{
  try { if (a) throw std::runtime_error(std::to_string(b)); } catch (...) { return 1; }
  return a + b;
}
extern "C" int __stdcall Close(int a) { return a; }
EOF
printf 'LIBRARY lib\nEXPORTS\n; both calls\n  Open\n  Close\n' >both.def
printf 'LIBRARY lib\nEXPORTS\n  Open\n' >open.def
printf 'LIBRARY lib\nEXPORTS\n  Open\n  Close\n  Reset\n' >three.def
printf 'LIBRARY lib\nEXPORTS\n  Open@8\n  Close@4\n' >decorated.def

kill_at="-Wl,--kill-at -Wl,--enable-stdcall-fixup"
build() {
  out=$1
  shift
  "$@" -shared -o "$out" >build.log 2>&1 || { cat build.log; echo "FAIL: cannot build $out"; exit 1; }
}
build good.dll "$cc" lib.c both.def $kill_at -static
build decorated.dll "$cc" lib.c decorated.def -static
build runtime.dll "$cxx" runtime.cpp both.def $kill_at
build 64bit.dll x86_64-w64-mingw32-gcc lib.c both.def -static

# case | DLL put into the stage as lib.dll | expectations given | what the check must say
failures=0
while IFS='|' read -r label image expectation wanted; do
  rm -rf stage && mkdir stage
  cp "$image" stage/lib.dll
  cp good.dll stage/builder.exe
  # shellcheck disable=SC2086 # one word per expected DLL
  set -- $expectation
  status=0
  "$check" stage "$@" >output 2>&1 || status=$?
  if [ "$status" -eq 0 ] && [ "$wanted" != OK: ]; then
    echo "FAIL: $label: the check passed"
    failures=$((failures + 1))
  elif ! grep -qF -- "$wanted" output; then
    echo "FAIL: $label: no '$wanted' in the check's output"
    failures=$((failures + 1))
  else
    echo "ok: $label"
    continue
  fi
  sed 's/^/    /' output
done <<'EOF'
exports as listed|good.dll|lib.dll=both.def|OK:
a decorated export|decorated.dll|lib.dll=both.def|lib.dll exports decorated names: Close@4 Open@8
an export the .def does not list|good.dll|lib.dll=open.def|lib.dll has exports that its .def does not list: Close
a listed export missing|good.dll|lib.dll=three.def|lib.dll lacks exports: Reset
a DLL nobody expects|good.dll||lib.dll: no expected export list
an expected DLL not staged|good.dll|lib.dll=both.def other.dll=both.def|other.dll is not in stage
a MinGW runtime import|runtime.dll|lib.dll=both.def|lib.dll imports MinGW runtime DLLs: libgcc_s_dw2-1.dll libstdc++-6.dll
a 64-bit image|64bit.dll|lib.dll=both.def|lib.dll: not a 32-bit image
EOF

status=0
"$check" "$tmp/no-such-stage" lib.dll=both.def >output 2>&1 || status=$?
if [ "$status" -ne 0 ] && grep -qF "the 32-bit stage $tmp/no-such-stage is missing" output; then
  echo "ok: a missing stage"
else
  echo "FAIL: a missing stage: status $status"
  sed 's/^/    /' output
  failures=$((failures + 1))
fi

[ "$failures" -eq 0 ] || { echo "$failures case(s) failed"; exit 1; }

#!/bin/sh
# Builds the 32-bit shipping tree a second time, from a copy of the source in another
# folder, as another user would on another day:
#   build-elsewhere.sh SOURCE_DIR ELSEWHERE_DIR
# ELSEWHERE_DIR is emptied, the source (without its build/ and .git) copied to
# ELSEWHERE_DIR/clone and built there with the win32 preset (clone/build/win32): its
# installer and what that packs, which is all that is compared; no simulator or test tool.
# Every object is compiled anew: no compiler launcher, so a cache of objects built from the
# first tree cannot stand in for a build from this one. Nothing is signed.
set -eu
if [ $# -ne 2 ] || [ ! -f "$1/CMakePresets.json" ]; then
  echo "usage: $0 SOURCE_DIR ELSEWHERE_DIR" >&2
  exit 2
fi
source_dir=$(cd "$1" && pwd)
elsewhere=$2

rm -rf "$elsewhere"
mkdir -p "$elsewhere/clone" "$elsewhere/home"
elsewhere=$(cd "$elsewhere" && pwd)
tar -C "$source_dir" --exclude=./build --exclude=./.git -cf - . | tar -C "$elsewhere/clone" -xf -

cd "$elsewhere/clone"
umask 077
start=$(date +%s)
env -u CMAKE_C_COMPILER_LAUNCHER -u CMAKE_CXX_COMPILER_LAUNCHER \
    -u K3307_SIGN_PKCS12 -u K3307_SIGN_PASSWORD_FILE -u K3307_SIGN_TIMESTAMP_URL \
    -u SOURCE_DATE_EPOCH \
    CCACHE_DISABLE=1 HOME="$elsewhere/home" USER=someone-else LOGNAME=someone-else \
    TZ=Pacific/Kiritimati CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-2} \
    sh -c 'cmake --preset win32 >configure.log 2>&1 && cmake --build --preset win32 --target k3307_installer >build.log 2>&1' || {
  echo "FAIL: the second build in $elsewhere/clone failed:"
  tail -n 40 configure.log build.log 2>/dev/null
  exit 1
}
echo "OK: built the 32-bit shipping tree again in $elsewhere/clone/build/win32" \
     "in $(( $(date +%s) - start )) s"

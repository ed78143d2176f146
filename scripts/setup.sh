#!/bin/sh
# Installs what a fresh Debian 12 machine lacks to build, run and test the project.
# Idempotent, and silent when everything is already there.
# The program ships as 32-bit. Where the kernel runs 32-bit code, Wine's 32-bit half
# (wine32:i386) is installed beside wine64 and the tests run the 32-bit build; where it
# does not, wine32 would break Wine altogether, so it stays out (scripts/tested-build.sh).
set -eu
cd "$(dirname "$0")/.."

# Without the packages' recommendations, which halves the time on a new machine: of
# Wine's, only its own fonts are wanted (the others serve sound, video, printing, OpenGL
# and databases), and of Xvfb's, xauth, which xvfb-run needs.
packages="cmake ninja-build
  g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix
  wine wine64 fonts-wine xvfb xauth x11-apps imagemagick fonts-liberation fonts-noto-cjk
  python3-pil googletest iproute2 xdotool locales nsis osslsigncode openssl
  libz-mingw-w64-dev"
runs_32bit=no
[ "$(scripts/tested-build.sh)" = win32 ] && runs_32bit=yes
[ "$runs_32bit" = yes ] && packages="$packages wine32:i386"

installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

sudo=""
[ "$(id -u)" -ne 0 ] && sudo=sudo

if [ "$runs_32bit" = no ] && installed wine32:i386; then
  echo "setup: this kernel refuses 32-bit programs, and with wine32 the wine command starts" \
       "only its 32-bit loader: removing wine32:i386"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get remove -y -qq wine32:i386 >/dev/null
fi

missing=""
for p in $packages; do
  installed "$p" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0

echo "setup: installing$missing"
if [ "$runs_32bit" = yes ]; then
  case " $(dpkg --print-foreign-architectures | tr '\n' ' ') " in
    *" i386 "*) ;;
    *) $sudo dpkg --add-architecture i386 ;;
  esac
fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing >/dev/null

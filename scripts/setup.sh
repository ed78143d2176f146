#!/bin/sh
# Installs what a fresh Debian 12 machine lacks to build, run and test the project.
# Idempotent, and silent when everything is already there.
# The program ships as 32-bit, so Wine's 32-bit half (wine32:i386) is installed beside
# wine64; with both, a new prefix runs 32-bit programs from syswow64.
set -eu

packages="cmake ninja-build ccache
  g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix
  wine wine64 wine32:i386 xvfb x11-apps imagemagick fonts-liberation fonts-noto-cjk python3-pil
  googletest iproute2 xdotool locales nsis osslsigncode openssl libz-mingw-w64-dev"

missing=""
for p in $packages; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done
[ -z "$missing" ] && exit 0

echo "setup: installing$missing"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo=sudo
case " $(dpkg --print-foreign-architectures | tr '\n' ' ') " in
  *" i386 "*) ;;
  *) $sudo dpkg --add-architecture i386 ;;
esac
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq $missing >/dev/null

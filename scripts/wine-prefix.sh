#!/bin/sh
# Makes the Wine prefix PREFIX ready for the programs of the staged folder STAGE,
# creating it once:
#   wine-prefix.sh PREFIX STAGE
# A new prefix is copied from a template beside it (made once, 8-10 s), which is much
# faster than booting another one.
set -eu
# Wine takes only an absolute WINEPREFIX.
prefix=$(mkdir -p "$(dirname "$1")" && cd "$(dirname "$1")" && pwd)/$(basename "$1")
stage=${2:-}
template=$(dirname "$prefix")/wineprefix-template

export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

reg_add() {
  WINEPREFIX=$1 wine reg add "$2" /v "$3" /t "$4" /d "$5" /f >/dev/null 2>&1
}

# Whether the prefix $1 is whole: made, and made with Wine's 32-bit half when that is
# installed. A prefix made before wine32 was installed has no syswow64, and once wine32 is
# there every program in it, 64-bit ones too, fails to load kernel32.dll: such a prefix
# (or template) is made anew.
wine32_installed() {
  dpkg-query -W -f='${Status}' wine32:i386 2>/dev/null | grep -q "install ok installed"
}
prefix_is_whole() {
  [ -f "$1/system.reg" ] || return 1
  if wine32_installed && [ ! -f "$1/drive_c/windows/syswow64/kernel32.dll" ]; then
    echo "wine-prefix: $1 was made without Wine's 32-bit half; making it anew" >&2
    return 1
  fi
}

if ! prefix_is_whole "$template"; then
  rm -rf "$template"
  WINEPREFIX=$template wineboot -i >/dev/null 2>&1
  # A crash prints a backtrace and ends the program instead of opening a dialog that hangs the run.
  reg_add "$template" 'HKCU\Software\Wine\WineDbg' ShowCrashDialog REG_DWORD 0
  # Without a window manager on the virtual display every hidden window would cost 2 s.
  reg_add "$template" 'HKCU\Software\Wine\X11 Driver' Managed REG_SZ N
  WINEPREFIX=$template wineserver -k >/dev/null 2>&1 || true
  # The registry is written by wineserver on exit; wait until it is gone.
  while WINEPREFIX=$template wineserver -k >/dev/null 2>&1; do sleep 0.2; done
fi

# The skin names the device maker's faces, which no PC here has; Wine would draw them (and
# "Tahoma", "Verdana") in a Latin-only family, and Chinese texts as boxes. Map them to one
# family that covers Latin and Chinese: in FontSubstitutes, which Windows itself honours,
# and in Wine's own replacements. The imported file doubles as the stamp, so a changed
# mapping reaches prefixes and templates made before it.
font_family="Noto Sans CJK SC"
mapped_faces="DFSC Sans Core104|DFP Sc Sans Heue30_103|Verdana|Tahoma"

font_mapping() {
  printf 'REGEDIT4\n'
  for key in 'HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes' \
             'HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements'; do
    printf '\n[%s]\n' "$key"
    echo "$mapped_faces" | tr '|' '\n' | while read -r face; do
      printf '"%s"="%s"\n' "$face" "$font_family"
    done
  done
}

map_fonts() {
  stamp=$1/k3307-fonts.reg
  # Outside the prefix: tests copy prefixes from the same template side by side.
  new=$(mktemp)
  font_mapping >"$new"
  if cmp -s "$new" "$stamp"; then
    rm -f "$new"
    return
  fi
  if WINEPREFIX=$1 wine regedit /S "$(WINEPREFIX=$1 winepath -w "$new")" >/dev/null 2>&1; then
    # The registry reaches the prefix's files when wineserver ends.
    WINEPREFIX=$1 timeout 60 wineserver -w || true
    mv "$new" "$stamp"
  else
    rm -f "$new"
    echo "wine-prefix: could not map the skin's font faces in $1" >&2
  fi
}

map_fonts "$template"

if ! prefix_is_whole "$prefix"; then
  rm -rf "$prefix"
  cp -a "$template" "$prefix"
fi
map_fonts "$prefix"

# The simulated tablet (Wine has no Portable Devices of its own), registered under the
# platform's class identifiers from this stage; again only when the stage is another one.
tablet=${stage:+$stage/TabletSim.dll}
stamp=$prefix/k3307-tablet-sim
if [ -n "$tablet" ] && [ -f "$tablet" ] && [ "$(cat "$stamp" 2>/dev/null)" != "$tablet" ]; then
  if WINEPREFIX=$prefix wine regsvr32 /s "$(WINEPREFIX=$prefix winepath -w "$tablet")" >/dev/null 2>&1; then
    # The registry reaches the prefix's files when wineserver ends.
    WINEPREFIX=$prefix timeout 60 wineserver -w || true
    echo "$tablet" >"$stamp"
  else
    echo "wine-prefix: could not register the simulated tablet $tablet" >&2
  fi
fi

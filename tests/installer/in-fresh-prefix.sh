#!/bin/sh
# Runs one scenario of the 64-bit installer under Wine, in a fresh prefix of its own (a
# copy of the build's template) on the caller's display:
#   in-fresh-prefix.sh BUILD_DIR SCENARIO INSTALLER TOOLS_DIR
# TOOLS_DIR holds the newer build's installer (K3307-Linkwright-upgrade-setup.exe),
# LogonStart.exe and HungWizard.exe. SCENARIO:
#   install    silent install: the shipped files in the user's programs folder, the Run
#              value, the uninstall entry, and nothing written outside the user's own
#              folders and registry; then a newer build while a wizard that never ends
#              runs: it stops with exit code 2 and changes nothing
#   upgrade    the wizard started as the Run value starts it shows the welcome page; a
#              silent install of a newer build ends it (exit code 0), keeps its data files
#              byte for byte and puts the new files in place
#   uninstall  silent uninstall while the wizard runs hidden: it ends, and nothing of ours
#              is left in the folder, the Run value or the uninstall list
# INSTALLER.log beside each installer is makensis's report of what it packs.
set -u
here=$(cd "$(dirname "$0")" && pwd)
build=$1 scenario=$2 installer=$3 tools=$4
upgrade=$tools/K3307-Linkwright-upgrade-setup.exe
logon_start=$tools/LogonStart.exe
hung_wizard=$tools/HungWizard.exe
stage=$build/stage

export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPREFIX=$build/wineprefix-installer-$scenario

product="K3307 Linkwright"
run_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
uninstall_key="HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$product"
# Bounds in seconds: the wizard's start, the access-point host's first run (10 s after
# the start), and a whole silent run of the installer or uninstaller.
start_bound=60 host_bound=40 run_bound=120

failures=0
fail() {
  printf 'FAIL: %s\n' "$*"
  failures=$((failures + 1))
}

stop_server() {
  while wineserver -k >/dev/null 2>&1; do sleep 0.2; done
}

work=$(mktemp -d)
probe_pid=""
cleanup() {
  [ -n "$probe_pid" ] && kill "$probe_pid" 2>/dev/null
  stop_server
  rm -rf "$WINEPREFIX" "$work"
}
trap cleanup EXIT

rm -rf "$WINEPREFIX"
if ! "$here/../../scripts/wine-prefix.sh" "$WINEPREFIX" >"$work/prefix.txt" 2>&1; then
  echo "cannot make the Wine prefix $WINEPREFIX:"
  cat "$work/prefix.txt"
  exit 1
fi

# One value of a key as `reg query` shows it; nothing when it is missing.
reg_value() {
  wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | sed -n "s/^    $2    REG_[A-Z_]*    //p"
}

# Polls for `condition` once a second, at most `seconds`.
wait_for() {
  seconds=$1
  shift
  while ! "$@"; do
    [ "$seconds" -le 0 ] && return 1
    seconds=$((seconds - 1))
    sleep 1
  done
}

windows_path() { wine cmd /c echo "$1" | tr -d '\r'; }
folder_windows=$(windows_path '%LOCALAPPDATA%')\\Programs\\$product
folder=$(winepath -u "$folder_windows" 2>/dev/null)
# winepath answers through the prefix's dosdevices link; find walks drive_c itself.
profile=$(readlink -f "$(winepath -u "$(windows_path '%USERPROFILE%')" 2>/dev/null)")
if [ -z "$folder" ] || [ -z "$profile" ]; then
  echo "cannot find the user's folders in $WINEPREFIX"
  exit 1
fi

# The version an installer was made with, from its report.
version_of() {
  sed -n 's/^Command line defined: "VERSION=\(.*\)"$/\1/p' "$1.log"
}

# A silent run of an installer or uninstaller; its exit code.
run_silent() {
  timeout "$run_bound" wine "$1" /S
}

install() {
  run_silent "$1"
  status=$?
  [ "$status" -eq 0 ] || fail "the silent install of $(basename "$1") ended with $status"
}

# The files the wizard and the stand-ins write beside themselves while they run.
data_files="ConnectInfo.ini ApHost.ini ApHost.log BoardWmi.log"

# Every file of the installer's list is in the program folder with the stage's bytes; the
# folder holds nothing else but the uninstaller and the data files.
check_files() {
  list=$1
  { "$here/installer-files.sh" "$list"; echo uninstall.exe; } | LC_ALL=C sort >"$work/expected"
  (cd "$folder" 2>/dev/null && find . -type f | sed 's|^\./||' | LC_ALL=C sort) |
    grep -vxF "$(echo "$data_files" | tr ' ' '\n')" >"$work/installed"
  if ! cmp -s "$work/expected" "$work/installed"; then
    fail "the program folder does not hold exactly the shipped files (< expected, > found):"
    diff "$work/expected" "$work/installed" | grep '^[<>]'
  fi
  "$here/installer-files.sh" "$list" | while read -r name; do
    cmp -s "$stage/$name" "$folder/$name" || echo "FAIL: $name is not the stage's $name"
  done >"$work/differ"
  [ -s "$work/differ" ] && fail "installed files differ from the build's:" && cat "$work/differ"
  # The uninstaller written is the one the build keeps beside the installer: the one it
  # signs, and the shipping checks compare.
  kept=${list%-setup.exe.log}-uninstall.exe
  cmp -s "$kept" "$folder/uninstall.exe" || fail "the written uninstaller is not $(basename "$kept")"
}

# The Run value starts the installed builder.exe, quoted.
check_run_value() {
  value=$(reg_value "$run_key" "$product")
  [ "$value" = "\"$folder_windows\\builder.exe\"" ] ||
    fail "the Run value is '$value', not the quoted installed builder.exe"
}

# The uninstall entry, complete: name, version, publisher, uninstall commands, place, size
# (of the files in the installer's report).
check_uninstall_entry() {
  version=$1
  [ "$(reg_value "$uninstall_key" DisplayName)" = "$product" ] || fail "DisplayName is '$(reg_value "$uninstall_key" DisplayName)'"
  [ "$(reg_value "$uninstall_key" DisplayVersion)" = "$version" ] ||
    fail "DisplayVersion is '$(reg_value "$uninstall_key" DisplayVersion)', not $version"
  [ -n "$(reg_value "$uninstall_key" Publisher)" ] || fail "the uninstall entry names no Publisher"
  uninstaller="\"$folder_windows\\uninstall.exe\""
  [ "$(reg_value "$uninstall_key" UninstallString)" = "$uninstaller" ] ||
    fail "UninstallString is '$(reg_value "$uninstall_key" UninstallString)'"
  [ "$(reg_value "$uninstall_key" QuietUninstallString)" = "$uninstaller /S" ] ||
    fail "QuietUninstallString is '$(reg_value "$uninstall_key" QuietUninstallString)'"
  [ "$(reg_value "$uninstall_key" InstallLocation)" = "$folder_windows" ] ||
    fail "InstallLocation is '$(reg_value "$uninstall_key" InstallLocation)'"
  # EstimatedSize counts KiB: at least the shipped bytes, at most a KiB more per file.
  size=$(printf '%d' "$(reg_value "$uninstall_key" EstimatedSize)" 2>/dev/null || echo 0)
  sizes=$("$here/installer-files.sh" "$2" | (cd "$stage" && tr '\n' '\0' | xargs -0 stat -c %s))
  bytes=$(echo "$sizes" | awk '{ total += $1 } END { print total + 0 }')
  files=$(echo "$sizes" | wc -l)
  if [ "$((size * 1024))" -lt "$bytes" ] || [ "$((size * 1024))" -gt "$((bytes + files * 1024))" ]; then
    fail "EstimatedSize is $size KiB for $bytes bytes in $files files"
  fi
}

# The machine's side: HKLM as exported, and every file of drive_c outside the user's
# profile with its size and time.
machine_snapshot() {
  wine reg export HKLM "$(winepath -w "$work/hklm.reg")" /y >/dev/null 2>&1 ||
    fail "cannot export HKLM"
  iconv -f UTF-16 -t UTF-8 "$work/hklm.reg" | tr -d '\r' >"$work/hklm-$1.reg"
  find "$WINEPREFIX/drive_c" -path "$profile" -prune -o -printf '%p %s %T@\n' |
    LC_ALL=C sort >"$work/drive-$1.txt"
}

# The wizard started as the Run value starts it, watched by LOGON_START.exe in the
# background; waits until it reports the page shown.
start_at_logon() {
  wine "$logon_start" "$product" "$run_bound" >"$work/logon.txt" 2>&1 &
  probe_pid=$!
  wait_for "$start_bound" grep -q '^page: ' "$work/logon.txt"
  page=$(tr -d '\r' <"$work/logon.txt" | sed -n 's/^page: //p')
  [ "$page" = "$1" ] || { fail "the wizard started from the Run value shows '$page', not the $1 page:"; cat "$work/logon.txt"; }
}

# The wizard's process ended, with exit code 0.
check_wizard_ended() {
  if ! wait_for "$run_bound" sh -c "grep -q -e '^exit code: ' -e '^still running' '$work/logon.txt'"; then
    fail "the wizard did not end"
    return
  fi
  wait "$probe_pid"
  probe_pid=""
  code=$(tr -d '\r' <"$work/logon.txt" | sed -n 's/^exit code: //p')
  [ "$code" = 0 ] || { fail "the wizard ended with '$code', not exit code 0:"; cat "$work/logon.txt"; }
}

# The data files the running wizard writes beside itself, at most `host_bound` seconds
# after its start (the access-point host's settings come 10 s after it).
wait_for_data_files() {
  for name in "$@"; do
    wait_for "$host_bound" test -f "$folder/$name" || fail "the wizard never wrote $name"
  done
}

# The access point's settings are complete once the bridge has added the network's name
# to the host's adapter list, and the file stays as it is for a second.
access_point_recorded() {
  grep -qi '^SSID=' "$folder/ApHost.ini" 2>/dev/null || return 1
  cp "$folder/ApHost.ini" "$work/ApHost.seen"
  sleep 1
  cmp -s "$folder/ApHost.ini" "$work/ApHost.seen"
}

case $scenario in
  install)
    # Wine writes its own start-up state once per server; the snapshots share one server.
    wineserver -p
    wine cmd /c exit >/dev/null 2>&1
    machine_snapshot before
    install "$installer"
    machine_snapshot after
    cmp -s "$work/hklm-before.reg" "$work/hklm-after.reg" || {
      fail "the install wrote to HKLM:"
      diff "$work/hklm-before.reg" "$work/hklm-after.reg" | grep '^[<>]' | head -n 20
    }
    cmp -s "$work/drive-before.txt" "$work/drive-after.txt" || {
      fail "the install wrote outside the user's profile:"
      diff "$work/drive-before.txt" "$work/drive-after.txt" | grep '^[<>]' | head -n 20
    }
    check_files "$installer.log"
    check_run_value
    check_uninstall_entry "$(version_of "$installer")" "$installer.log"

    # The newer build meets a wizard that never ends when asked: it gives up after its
    # bound, replaces nothing and says so in its exit code.
    echo stale >"$folder/TvMultiLang.en.lang"
    wine "$hung_wizard" "$run_bound" >"$work/hung.txt" 2>&1 &
    probe_pid=$!
    wait_for "$start_bound" grep -q ready "$work/hung.txt" || fail "the hung wizard never started"
    run_silent "$upgrade"
    status=$?
    [ "$status" -eq 2 ] || fail "the install over a wizard that does not end ended with $status, not 2"
    grep -qx stale "$folder/TvMultiLang.en.lang" || fail "the install over a wizard that does not end replaced files"
    [ "$(reg_value "$uninstall_key" DisplayVersion)" = "$(version_of "$installer")" ] ||
      fail "the install over a wizard that does not end changed the uninstall entry"
    ;;

  upgrade)
    install "$installer"
    start_at_logon welcome
    wait_for_data_files ConnectInfo.ini ApHost.ini
    wait_for "$host_bound" access_point_recorded || fail "ApHost.ini never got the access point's name"
    cp "$folder/ConnectInfo.ini" "$folder/ApHost.ini" "$work/"
    # A stale file and a lost one, of catalogs the English wizard never reads while it
    # runs: the upgrade must lay down every file anew.
    echo stale >"$folder/TvMultiLang.de.lang"
    rm -f "$folder/TvMultiLang.zh-Hans.lang"
    install "$upgrade"
    check_wizard_ended
    for name in ConnectInfo.ini ApHost.ini; do
      cmp -s "$work/$name" "$folder/$name" || fail "the upgrade changed $name"
    done
    check_files "$upgrade.log"
    check_run_value
    check_uninstall_entry "$(version_of "$upgrade")" "$upgrade.log"
    ;;

  uninstall)
    install "$installer"
    # Setup was reached before: every start is hidden. The stand-ins' settings as a person
    # would leave them, and an earlier failure's log.
    printf '[Main]\r\nStatus=Y\r\n' >"$folder/ConnectInfo.ini"
    printf '[Board]\r\nOpen=1\r\n' >"$folder/BoardWmi.ini"
    printf '[Settings]\r\nLanguage=en\r\n' >"$folder/TvMultiLang.ini"
    echo "an earlier failure" >"$folder/ApHost.log"
    start_at_logon hidden
    wait_for_data_files ApHost.ini BoardWmi.log
    quiet=$(reg_value "$uninstall_key" QuietUninstallString)
    uninstaller=$(printf '%s\n' "$quiet" | sed -n 's/^"\(.*\)" \/S$/\1/p')
    [ -n "$uninstaller" ] || fail "no quiet uninstall command ('$quiet')"
    run_silent "$(winepath -u "$uninstaller")" || fail "the silent uninstall ended with $?"
    check_wizard_ended
    # The uninstaller runs on from a copy of itself; its end is the end of the server.
    timeout "$run_bound" wineserver -w || fail "the uninstaller did not end"
    if [ -e "$folder" ]; then
      fail "the program folder is still there, with:"
      (cd "$folder" && find . | sed 's|^\./||')
    fi
    [ -z "$(reg_value "$run_key" "$product")" ] || fail "the Run value is still there"
    wine reg query "$uninstall_key" >/dev/null 2>&1 && fail "the uninstall entry is still there"
    ;;

  *)
    echo "unknown scenario $scenario"
    exit 2
    ;;
esac

if [ "$failures" -gt 0 ]; then
  echo "$failures problem(s) in the $scenario scenario"
  exit 1
fi
echo "OK: $scenario"

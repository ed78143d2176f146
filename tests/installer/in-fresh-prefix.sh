#!/bin/sh
# Runs one scenario of the shipping (32-bit) installer under Wine, in a fresh prefix of its own (a
# copy of the build's template) on the caller's display (the tests give it one of its own):
#   in-fresh-prefix.sh BUILD_DIR SCENARIO INSTALLER TOOLS_DIR
# TOOLS_DIR holds the newer build's installer (K3307-Linkwright-upgrade-setup.exe), the same
# with short bounds for the scenarios that wait one out (K3307-Linkwright-short-bounds-
# setup.exe), the device's package made with the tests' own "maker" components
# (K3307-Linkwright-maker-setup.exe, the components in maker-components/, each of which
# notes its name and path in maker-components.log beside itself when it runs) and the
# test's programs (LogonStart, EntryCommand, WindowProbe, PressDefaultButton, HungWizard,
# SlowHost, ShortcutProbe). SCENARIO:
#   install        a folder outside the profile is refused (exit code 5, nothing written);
#                  the silent install: the shipped files in the user's programs folder, the
#                  Run value, the Start menu's shortcut, the uninstall entry, nothing
#                  written outside the user's own folders and registry, and no wizard
#                  started; then a newer build while a
#                  wizard that never ends runs: it stops with exit code 2, changing nothing
#   upgrade        a silent install of a newer build over the wizard running hidden ends it,
#                  puts the new files in place and starts the new wizard again, with its
#                  window and icon and with the access point and status it had; one
#                  Start menu shortcut, which shows the running wizard
#   upgrade-busy   the same while the wizard waits for a slow access-point host
#   uninstall      a file that cannot be removed: exit code 3, and the entry and the
#                  uninstaller stay; then the quiet uninstall command while the wizard runs
#                  hidden returns once the wizard has ended and only the uninstaller is
#                  left, which goes with the folder a few seconds later; no shortcut is left
#   reinstall      a silent install right after the quiet uninstall command is complete
#                  and stays so; its shortcut starts the wizard, which shows
#   one-at-a-time  a silent install while an interactive one is open waits, then stops
#                  with exit code 4, changing nothing; the interactive one, carried on,
#                  ends on its finish page, whose checked start starts the wizard
#   maker          the device's package installs exactly the maker's components given to
#                  it (and no stand-in or catalog), and the wizard runs with them
#   system-board   on a PC whose system folder holds a board library, an install puts
#                  none into the program folder and takes away the one an earlier install
#                  put there; the wizard uses the PC's, and the uninstall leaves it
# INSTALLER.log beside each installer is makensis's report of what it packs.
set -u
here=$(cd "$(dirname "$0")" && pwd)
build=$1 scenario=$2 installer=$3 tools=$4
upgrade=$tools/K3307-Linkwright-upgrade-setup.exe
short_bounds=$tools/K3307-Linkwright-short-bounds-setup.exe
logon_start=$tools/LogonStart.exe
entry_command=$tools/EntryCommand.exe
window_probe=$tools/WindowProbe.exe
press_default_button=$tools/PressDefaultButton.exe
hung_wizard=$tools/HungWizard.exe
slow_host=$tools/SlowHost.exe
shortcut_probe=$tools/ShortcutProbe.exe
maker_installer=$tools/K3307-Linkwright-maker-setup.exe
maker_components=$tools/maker-components
stage=$build/stage

export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPREFIX=$build/wineprefix-installer-$scenario

product="K3307 Linkwright"
wizard_title=K3307MainForm
# The installer's window: NSIS puts the page's subcaption, a blank in the Modern UI, after it.
setup_title="$product Setup "
run_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
uninstall_key="HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$product"
# Bounds in seconds: the wizard's start, the access-point host's first run (10 s after
# the start), a whole silent run of the installer or uninstaller (which may wait 90 s for
# the wizard or 120 s for another setup), and the end of the uninstaller's last step.
start_bound=60 host_bound=40 run_bound=180 cleanup_bound=30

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

# The Start menu's shortcut, as the shell reads it: "shortcut: yes|no", its target,
# arguments and icon in $work/shortcut.txt; with SECONDS, also "shown: yes|no" once it has
# been opened.
programs=$(winepath -u "$(windows_path '%APPDATA%')\\Microsoft\\Windows\\Start Menu\\Programs" 2>/dev/null)
# (Into a file, not a pipe: the wizard that the shortcut starts would hold a pipe open.)
probe_shortcut() {
  wine "$shortcut_probe" "$product" "$@" >"$work/shortcut.raw" 2>&1
  tr -d '\r' <"$work/shortcut.raw" >"$work/shortcut.txt"
}
shortcut_says() { grep -qxF "$1" "$work/shortcut.txt"; }

# One shortcut named for the product, starting the installed builder.exe with -setting
# and showing its icon.
check_shortcut() {
  probe_shortcut
  if ! shortcut_says "shortcut: yes"; then
    fail "no Start menu shortcut $product in $programs"
    return
  fi
  shortcut_says "target: $folder_windows\\builder.exe" || fail "the shortcut does not start the installed builder.exe: $(cat "$work/shortcut.txt")"
  shortcut_says "arguments: -setting" || fail "the shortcut does not pass -setting: $(cat "$work/shortcut.txt")"
  shortcut_says "icon: $folder_windows\\builder.exe,0" || fail "the shortcut does not show builder.exe's icon: $(cat "$work/shortcut.txt")"
  count=$(find "$programs" -maxdepth 1 -iname "$product*" | wc -l)
  [ "$count" -eq 1 ] || fail "$count shortcuts named $product in the Start menu: $(ls "$programs")"
}

# Opening the shortcut shows the wizard within `start_bound`.
check_shortcut_shows_wizard() {
  probe_shortcut "$start_bound"
  shortcut_says "shown: yes" || fail "$1: opening the Start menu's shortcut did not show the wizard: $(cat "$work/shortcut.txt")"
}

# A value an installer was made with (VERSION, QUIT_WAIT_MS, ...), from its report.
defined_in() {
  sed -n "s/^Command line defined: \"$2=\(.*\)\"\$/\1/p" "$1.log"
}
version_of() { defined_in "$1" VERSION; }

# The bounds of the short-bounds installer, in whole seconds: how long it waits for the
# wizard to end, and for another setup.
quit_wait_ms=$(defined_in "$short_bounds" QUIT_WAIT_MS)
setup_wait_ms=$(defined_in "$short_bounds" SETUP_WAIT_MS)
if [ -z "$quit_wait_ms" ] || [ -z "$setup_wait_ms" ]; then
  echo "FAIL: $short_bounds was not made with QUIT_WAIT_MS and SETUP_WAIT_MS"
  exit 1
fi
quit_wait=$((quit_wait_ms / 1000)) setup_wait=$((setup_wait_ms / 1000))

# Runs a silent install of the short-bounds installer that must stop with CODE once its
# bound of SECONDS has run out, not before.
run_silent_out_of_bound() {
  code=$1 seconds=$2 what=$3
  started=$(date +%s)
  run_silent "$short_bounds"
  status=$?
  waited=$(($(date +%s) - started))
  [ "$status" -eq "$code" ] || fail "the install $what ended with $status, not $code"
  [ "$waited" -ge "$seconds" ] || fail "the install $what ended after $waited s, before its bound of $seconds s"
}

# A silent run of an installer, with any further arguments; its exit code.
run_silent() {
  program=$1
  shift
  timeout "$run_bound" wine "$program" /S "$@"
}

# Runs a command of the uninstall entry as a deployment tool does; its exit code.
run_entry_command() {
  timeout "$run_bound" wine "$entry_command" "$product" "$1" >"$work/entry-command.txt" 2>&1
}

# Looks for a window by its title for at most `seconds` (with --icon, for the window and
# the notification icon it owns): "window: yes|no" and "icon: yes|no" in $work/probe.txt.
probe_window() {
  wine "$window_probe" "$@" 2>&1 | tr -d '\r' >"$work/probe.txt"
}
probed() { grep -qx "$1" "$work/probe.txt"; }

# What is left in the program folder, one path a line; nothing when the folder is gone.
left_in_folder() {
  [ -d "$folder" ] && (cd "$folder" && find . -mindepth 1 | sed 's|^\./||' | LC_ALL=C sort)
}

entry_exists() { wine reg query "$uninstall_key" >/dev/null 2>&1; }

# Presses the interactive installer's Finish button on its last page; true once its window
# has gone.
finish_interactive_install() {
  wine "$press_default_button" "$setup_title" 5 Finish >/dev/null 2>&1
  probe_window "$setup_title" 0
  probed "window: no"
}

# Nothing of ours: no program folder, no Run value, no uninstall entry.
check_nothing_installed() {
  [ -e "$folder" ] && fail "$1: the program folder is there, with: $(left_in_folder | tr '\n' ' ')"
  [ -z "$(reg_value "$run_key" "$product")" ] || fail "$1: the Run value is there"
  entry_exists && fail "$1: the uninstall entry is there"
}

# The [Main] section of ConnectInfo.ini: the access point the tablet knows and the status.
main_section() {
  tr -d '\r' <"$folder/ConnectInfo.ini" | awk '/^\[/ { main = ($0 == "[Main]") } main' | LC_ALL=C sort
}

install() {
  run_silent "$1"
  status=$?
  [ "$status" -eq 0 ] || fail "the silent install of $(basename "$1") ended with $status"
}

# The files the wizard and the stand-ins write beside themselves while they run, and the
# stand-ins' settings a person may leave there.
data_files="ConnectInfo.ini ApHost.ini ApHost.log BoardWmi.log BoardWmi.ini TvMultiLang.ini maker-components.log"

# Every file of the installer's list is in the program folder with the stage's bytes, or
# the given maker components' (MAKER_DIR) for theirs; the folder holds nothing else but
# the uninstaller and the data files. LEFT_OUT names a file of the list that must not be
# there.
check_files() {
  list=$1 maker_dir=${2:-} left_out=${3:-}
  { "$here/installer-files.sh" "$list" | grep -vxF "${left_out:-/}"; echo uninstall.exe; } | LC_ALL=C sort >"$work/expected"
  (cd "$folder" 2>/dev/null && find . -type f | sed 's|^\./||' | LC_ALL=C sort) |
    grep -vxF "$(echo "$data_files" | tr ' ' '\n')" >"$work/installed"
  if ! cmp -s "$work/expected" "$work/installed"; then
    fail "the program folder does not hold exactly the shipped files (< expected, > found):"
    diff "$work/expected" "$work/installed" | grep '^[<>]'
  fi
  "$here/installer-files.sh" "$list" | grep -vxF "${left_out:-/}" | while read -r name; do
    source=$stage/$name
    [ -n "$maker_dir" ] && [ -f "$maker_dir/$name" ] && source=$maker_dir/$name
    cmp -s "$source" "$folder/$name" || echo "FAIL: $name is not $source"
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
  # The uninstaller runs in place (_?=, last and unquoted), so the commands return when it has finished.
  uninstaller="\"$folder_windows\\uninstall.exe\""
  [ "$(reg_value "$uninstall_key" UninstallString)" = "$uninstaller _?=$folder_windows" ] ||
    fail "UninstallString is '$(reg_value "$uninstall_key" UninstallString)'"
  [ "$(reg_value "$uninstall_key" QuietUninstallString)" = "$uninstaller /S _?=$folder_windows" ] ||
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
# profile with its size and time. Wine's display driver registers the virtual display's
# adapters afresh (new GUIDs) whenever a GUI process of the server starts; those keys are
# Wine's own and are left out.
machine_snapshot() {
  wine reg export HKLM "$(winepath -w "$work/hklm.reg")" /y >/dev/null 2>&1 ||
    fail "cannot export HKLM"
  iconv -f UTF-16 -t UTF-8 "$work/hklm.reg" | tr -d '\r' | awk '
    /^\[/ { key = tolower($0); wine_display = key ~ /\\control\\video[\\\]]/ || key ~ /\\devicemap\\video\]/ }
    !wine_display' >"$work/hklm-$1.reg"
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

# The newer wizard runs again, as the user sees it: its window and its notification icon.
check_wizard_runs_again() {
  probe_window "$wizard_title" "$start_bound" --icon
  probed "window: yes" || fail "no wizard runs after the upgrade"
  probed "icon: yes" || fail "the wizard that runs after the upgrade has no notification icon"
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

# The setup's own %TEMP%, where the slow host leaves its mark.
temp=$(winepath -u "$(windows_path '%TEMP%')" 2>/dev/null)

# The wizard started at logon once setup has been reached (hidden), with the stand-ins'
# settings as a person would leave them and an earlier failure's log.
start_hidden_wizard() {
  printf '[Main]\r\nStatus=Y\r\n' >"$folder/ConnectInfo.ini"
  printf '[Board]\r\nOpen=1\r\n' >"$folder/BoardWmi.ini"
  printf '[Settings]\r\nLanguage=en\r\n' >"$folder/TvMultiLang.ini"
  echo "an earlier failure" >"$folder/ApHost.log"
  start_at_logon hidden
}

# No process of this prefix runs the uninstaller's copy in the temporary folder (other
# trees' tests may run theirs).
no_cleanup_copy_running() {
  for pid in $(pgrep -f "$product cleanup"); do
    tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" && return 1
  done
  return 0
}

# The folder where the program's loader looks after its own: the system folder of the
# installer's (and the program's) word size, as it lies in the prefix.
if [ "$(i686-w64-mingw32-objdump -f "$installer" 2>/dev/null | sed -n 's/.*file format //p')" = pei-i386 ]; then
  system_folder=$WINEPREFIX/drive_c/windows/syswow64
else
  system_folder=$WINEPREFIX/drive_c/windows/system32
fi

# The maker's component NAME has run from FOLDER (a Windows path), as its mark says.
ran_from() {
  tr -d '\r' <"$3/maker-components.log" 2>/dev/null | grep -qixF "$1 $2\\$1"
}

case $scenario in
  maker)
    install "$maker_installer"
    check_files "$maker_installer.log" "$maker_components"
    "$here/installer-files.sh" "$maker_installer.log" | grep -q '\.lang$' &&
      fail "the device's package packs the stand-in's language catalogs"
    check_run_value
    # The libraries are loaded as the wizard starts, the host lists the adapters 10 s later.
    start_at_logon welcome
    for name in pngfile.dll TvMultiLang.dll BoardWmi.dll ApHost.exe; do
      wait_for "$host_bound" ran_from "$name" "$folder_windows" "$folder" ||
        fail "the maker's $name never ran from the program folder: $(cat "$folder/maker-components.log" 2>/dev/null)"
    done
    ;;

  system-board)
    install "$installer"
    [ -f "$folder/BoardWmi.dll" ] || fail "the install on a PC without a board library put none in the program folder"
    cp "$maker_components/BoardWmi.dll" "$system_folder/BoardWmi.dll"
    install "$installer"
    check_files "$installer.log" "" BoardWmi.dll
    start_at_logon welcome
    # Wine names the folder of a 32-bit process's system DLL as the process sees it.
    wait_for "$host_bound" grep -qi '^BoardWmi\.dll C:\\windows\\sys\(tem32\|wow64\)\\BoardWmi\.dll' \
      "$system_folder/maker-components.log" ||
      fail "the wizard did not load the PC's board library: $(cat "$system_folder/maker-components.log" 2>/dev/null)"
    run_entry_command QuietUninstallString || fail "the quiet uninstall command ended with $?"
    [ -f "$system_folder/BoardWmi.dll" ] || fail "the uninstall removed the PC's board library"
    ;;

  install)
    # Wine writes its own start-up state once per server; the snapshots share one server.
    wineserver -p
    wine cmd /c exit >/dev/null 2>&1
    machine_snapshot before
    # Folders that other users could write to, also one reached by climbing out of the profile.
    for refused in 'C:\K3307' "$(windows_path '%USERPROFILE%')\\..\\K3307"; do
      run_silent "$installer" "/D=$refused"
      status=$?
      [ "$status" -eq 5 ] || fail "the silent install into $refused ended with $status, not 5"
      check_nothing_installed "after the install into $refused"
    done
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
    check_shortcut
    check_uninstall_entry "$(version_of "$installer")" "$installer.log"
    # Deployment tools expect a silent install to start nothing: the Run value does, at logon.
    probe_window "$wizard_title" 10
    probed "window: no" || fail "the silent install started the wizard"

    # The newer build meets a wizard that never ends when asked: it gives up after its
    # bound, replaces nothing and says so in its exit code.
    echo stale >"$folder/TvMultiLang.en.lang"
    wine "$hung_wizard" "$run_bound" >"$work/hung.txt" 2>&1 &
    probe_pid=$!
    wait_for "$start_bound" grep -q ready "$work/hung.txt" || fail "the hung wizard never started"
    run_silent_out_of_bound 2 "$quit_wait" "over a wizard that does not end"
    grep -qx stale "$folder/TvMultiLang.en.lang" || fail "the install over a wizard that does not end replaced files"
    [ "$(reg_value "$uninstall_key" DisplayVersion)" = "$(version_of "$installer")" ] ||
      fail "the install over a wizard that does not end changed the uninstall entry"
    ;;

  upgrade)
    install "$installer"
    start_hidden_wizard
    wait_for_data_files ConnectInfo.ini ApHost.ini
    wait_for "$host_bound" access_point_recorded || fail "ApHost.ini never got the access point's name"
    main_section >"$work/main-before"
    grep -qi '^SoftAPPassword=.' "$work/main-before" || fail "the wizard recorded no access point: $(cat "$work/main-before")"
    # A stale file and a lost one, of catalogs the English wizard never reads while it
    # runs: the upgrade must lay down every file anew.
    echo stale >"$folder/TvMultiLang.de.lang"
    rm -f "$folder/TvMultiLang.zh-Hans.lang"
    install "$upgrade"
    check_wizard_ended
    check_wizard_runs_again
    main_section >"$work/main-after"
    cmp -s "$work/main-before" "$work/main-after" || {
      fail "the access point or the status in ConnectInfo.ini changed (< before, > after):"
      diff "$work/main-before" "$work/main-after" | grep '^[<>]'
    }
    check_files "$upgrade.log"
    check_run_value
    check_uninstall_entry "$(version_of "$upgrade")" "$upgrade.log"
    check_shortcut
    # The wizard runs hidden: the shortcut's -setting asks it to open its Wi-Fi password step.
    check_shortcut_shows_wizard "with the wizard running hidden"
    ;;

  upgrade-busy)
    # The wizard's window answers nothing while it waits for the host's adapter list (its
    # first refresh, 10 s after the start): the upgrade must wait that out.
    install "$installer"
    cp "$slow_host" "$folder/ApHost.exe"
    rm -f "$temp/SlowHost.started"
    start_hidden_wizard
    wait_for "$host_bound" test -f "$temp/SlowHost.started" || fail "the wizard never started the slow host"
    started=$(date +%s)
    install "$upgrade"
    echo "the upgrade took $(($(date +%s) - started)) s over the wizard waiting for its host"
    check_wizard_ended
    check_wizard_runs_again
    check_files "$upgrade.log"
    ;;

  uninstall)
    install "$installer"
    # A file in use cannot be removed (an access-point host that runs on): the uninstall
    # says so, and keeps the entry and the uninstaller, so that it can be run again. (A
    # file made immutable would not do: Wine reports its deletion as done.)
    cp "$slow_host" "$folder/ApHost.exe"
    K3307_SLOW_HOST_SECONDS=$run_bound wine "$folder/ApHost.exe" &
    host_pid=$!
    wait_for "$host_bound" test -f "$temp/SlowHost.started" || fail "the host never started"
    run_entry_command QuietUninstallString
    status=$?
    kill "$host_pid"
    wait "$host_pid"
    [ "$status" -eq 3 ] || fail "the uninstall that could not remove a file ended with $status, not 3"
    entry_exists || fail "the uninstall that could not remove a file removed the uninstall entry"
    [ -f "$folder/uninstall.exe" ] || fail "the uninstall that could not remove a file removed the uninstaller"

    # Installed again, and the whole uninstall while the wizard runs hidden.
    install "$installer"
    start_hidden_wizard
    wait_for_data_files ApHost.ini BoardWmi.log
    run_entry_command QuietUninstallString
    status=$?
    # As the command returns: no wizard, no Run value, no entry, no file but the uninstaller.
    left_in_folder >"$work/left"
    probe_window "$wizard_title" 0
    probed "window: no" || fail "the wizard still runs when the uninstall command returns"
    [ "$status" -eq 0 ] || { fail "the quiet uninstall command ended with $status:"; cat "$work/entry-command.txt"; }
    [ -z "$(reg_value "$run_key" "$product")" ] || fail "the Run value is there when the uninstall command returns"
    entry_exists && fail "the uninstall entry is there when the uninstall command returns"
    probe_shortcut
    shortcut_says "shortcut: no" || fail "the Start menu's shortcut is there when the uninstall command returns"
    if grep -vqx uninstall.exe "$work/left"; then
      fail "the uninstall command returned with more than the uninstaller in the folder:"
      cat "$work/left"
    fi
    check_wizard_ended
    # A few seconds later, nothing is left.
    wait_for "$cleanup_bound" test ! -e "$folder" || {
      fail "the program folder is still there $cleanup_bound s after the uninstall, with:"
      left_in_folder
    }
    ;;

  reinstall)
    install "$installer"
    start_hidden_wizard
    wait_for_data_files ApHost.ini
    run_entry_command QuietUninstallString || fail "the quiet uninstall command ended with $?"
    install "$installer"
    check_wizard_ended
    # The uninstaller's last step, which removes its own file once it has ended, has run.
    wait_for "$cleanup_bound" no_cleanup_copy_running ||
      fail "the uninstaller's last step still runs $cleanup_bound s after the uninstall"
    check_files "$installer.log"
    check_run_value
    check_uninstall_entry "$(version_of "$installer")" "$installer.log"
    check_shortcut
    # No wizard runs: the shortcut starts one, which shows its first page.
    check_shortcut_shows_wizard "with no wizard running"
    ;;

  one-at-a-time)
    # An interactive installer open on its first page holds the setup lock.
    wine "$installer" >/dev/null 2>&1 &
    probe_pid=$!
    probe_window "$setup_title" "$start_bound"
    probed "window: yes" || fail "the interactive installer never showed its window"
    run_silent_out_of_bound 4 "$setup_wait" "beside another setup"
    check_nothing_installed "after the second installer"

    # The first one carried on with the Enter key: Install, then, once the files are in
    # place, the finish page follows by itself, and Finish with the start left checked.
    wine "$press_default_button" "$setup_title" "$start_bound" || fail "the installer's Install button never came"
    wait_for "$run_bound" entry_exists || fail "the interactive install never wrote its entry"
    wait_for "$start_bound" finish_interactive_install || fail "the installer did not end on Finish"
    check_files "$installer.log"
    probe_window "$wizard_title" "$start_bound"
    probed "window: yes" || fail "Finish with the start checked started no wizard"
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

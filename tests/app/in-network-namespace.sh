#!/bin/sh
# Runs one case of the adapter-namespace test program under Wine inside a network
# namespace of its own (no traffic leaves it), with exactly the adapters the case needs:
#   in-network-namespace.sh BUILD_DIR CASE PROGRAM.exe
# Wine lists the adapters of the namespace its wineserver started in, so the case gets a
# Wine prefix of its own (a copy of the build's template) started inside the namespace.
# Where no namespace can be made, the program still runs and skips with the reason.
set -u
build=$1 case=$2 program=$3
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
prefix=$build/wineprefix-netns-$case
# The wizard's own case runs the whole WizardWithoutAddress fixture.
case $case in
  Wizard*) filter="WizardWithoutAddress.*" ;;
  *) filter=AdapterNamespace.$case ;;
esac
# What the script reports when the namespace's adapters cannot be made.
no_adapters=77

# The adapters of each case; the veth's MAC address is the one the case looks for.
setup() {
  case $case in
    Loopback|WizardLoopback) ;;
    VethWithIpv4|VethWithoutIpv4)
      ip link add k3307a address 02:4b:33:30:37:0a type veth peer name k3307b address 02:4b:33:30:37:0b || return 1
      if [ "$case" = VethWithIpv4 ]; then ip addr add 10.9.0.1/24 dev k3307a || return 1; fi
      ip link set k3307a up || return 1 ;;
    *) echo "unknown case $case"; return 1 ;;
  esac
}

stop_server() {
  while WINEPREFIX=$prefix wineserver -k >/dev/null 2>&1; do sleep 0.2; done
}

# Inside the namespace: make the adapters, start the prefix's Wine here and run the case.
if [ "${4:-}" = --inside ]; then
  problem=$(setup 2>&1) || { echo "$problem"; exit $no_adapters; }
  K3307_NETNS=$case WINEPREFIX=$prefix wine "$program" --gtest_filter="$filter"
  status=$?
  stop_server
  exit $status
fi

skip() {
  K3307_NETNS_SKIP=$1 WINEPREFIX=$build/wineprefix wine "$program" --gtest_filter="$filter"
  exit $?
}

command -v ip >/dev/null 2>&1 || skip "no ip command (package iproute2)"
problem=$(unshare -n true 2>&1) || skip "cannot create a network namespace: $problem"

trap 'stop_server; rm -rf "$prefix"' EXIT
rm -rf "$prefix"
"$(dirname "$0")/../../scripts/wine-prefix.sh" "$prefix" "$build/stage" >/dev/null 2>&1 || { echo "cannot make the Wine prefix $prefix"; exit 1; }
output=$(unshare -n sh "$0" "$build" "$case" "$program" --inside 2>&1)
status=$?
echo "$output"
[ $status -eq $no_adapters ] && skip "cannot give the namespace its adapters: $output"
exit $status

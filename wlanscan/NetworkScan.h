#pragma once
#include <windows.h>
#include <wlanapi.h>

#include "wlanscan/WlanNetworkList.h"

namespace k3307 {

// Empties `list` and refills it from what the WLAN service has cached (no new radio
// scan): per interface, a record for every available-network entry, then the access
// points merged in by network name. Failures leave what was gathered before them.
void ScanNetworks(WlanNetworkList& list);

// One available-network entry becomes a record at the end of the list.
void AddAvailableNetwork(WlanNetworkList& list, const WLAN_AVAILABLE_NETWORK& network);
// One access point updates the first record of its network, or adds a record of its own.
void MergeAccessPoint(WlanNetworkList& list, const WLAN_BSS_ENTRY& accessPoint);

}  // namespace k3307

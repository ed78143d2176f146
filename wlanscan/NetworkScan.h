#pragma once
#include <windows.h>
#include <wlanapi.h>

#include <string>
#include <unordered_map>

#include "wlanscan/WlanNetworkList.h"

namespace k3307 {

// Empties `list` and refills it from what the WLAN service has cached (no new radio
// scan): per interface, a record for every available-network entry, then the access
// points merged in by network name. Failures leave what was gathered before them.
void ScanNetworks(WlanNetworkList& list);

// Builds the records of one scan into a list, one platform entry at a time.
class NetworkRecords {
 public:
  explicit NetworkRecords(WlanNetworkList& list) : FList(list) {}

  // An available-network entry becomes a record at the end of the list.
  void AddAvailableNetwork(const WLAN_AVAILABLE_NETWORK& network);
  // An access point updates the first record of its network in list order, or adds a
  // record of its own.
  void MergeAccessPoint(const WLAN_BSS_ENTRY& accessPoint);

 private:
  void Append(std::unique_ptr<WlanNetworkInfo> record);

  WlanNetworkList& FList;
  // The first record of each name, so that merging stays linear in the number of access
  // points rather than searching the list for each one.
  std::unordered_map<std::wstring, WlanNetworkInfo*> FFirstByName;
};

}  // namespace k3307

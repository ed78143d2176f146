/*
 * Rebuilds a list of network records from two platform lists per WLAN interface. ScanNetworks
 * opens the client and passes one NetworkRecords through the interfaces in turn; for each, the
 * available networks are appended first and the access points then merged into them. The name
 * index spans the whole scan, so an access point can also update a record that an earlier
 * interface added.
 */
#include "wlanscan/NetworkScan.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "common/DebugOutput.h"
#include "wlanscan/AuthAlgorithmName.h"
#include "wlanscan/SsidText.h"
#include "wlanscan/WlanClient.h"

namespace k3307 {
namespace {

template <std::size_t N>
void CopyField(wchar_t (&field)[N], std::wstring_view text) {
  // One place is kept for the terminator, so longer text is cut: with N = 4, six characters become
  // three plus the zero at index 3.
  std::size_t length = std::min(text.size(), N - 1);
  std::copy_n(text.data(), length, field);
  field[length] = L'\0';
}

void SetAccessPoint(WlanNetworkInfo& record, const WLAN_BSS_ENTRY& accessPoint) {
  record.LinkQuality = static_cast<std::int32_t>(accessPoint.uLinkQuality);
  for (std::size_t i = 0; i < WlanMacOctets; ++i) record.MAC[i] = accessPoint.dot11Bssid[i];
}

void ScanInterface(const WlanClient& client, const GUID& interfaceId, NetworkRecords& records) {
  if (auto networks = client.AvailableNetworks(interfaceId)) {
    for (DWORD i = 0; i < networks->dwNumberOfItems; ++i) records.AddAvailableNetwork(networks->Network[i]);
  }
  auto accessPoints = client.AccessPoints(interfaceId);
  if (!accessPoints) {
    DebugOut(std::string("something is wrong with WlanGetNetworkBssList()\n"));
    return;
  }
  for (DWORD i = 0; i < accessPoints->dwNumberOfItems; ++i)
    records.MergeAccessPoint(accessPoints->wlanBssEntries[i]);
}

}  // namespace

void NetworkRecords::AddAvailableNetwork(const WLAN_AVAILABLE_NETWORK& network) {
  auto record = std::make_unique<WlanNetworkInfo>();
  record->SignalQuality = static_cast<std::int32_t>(network.wlanSignalQuality);
  CopyField(record->SSID, SsidText(network.dot11Ssid));
  record->Connected = (network.dwFlags & WlanNetworkConnectedFlag) != 0;
  CopyField(record->AuthAlgorithm, AuthAlgorithmName(network.dot11DefaultAuthAlgorithm));
  Append(std::move(record));
}

void NetworkRecords::MergeAccessPoint(const WLAN_BSS_ENTRY& accessPoint) {
  std::wstring ssid = SsidText(accessPoint.dot11Ssid);
  auto first = FFirstByName.find(FoldedNetworkName(ssid));
  if (first != FFirstByName.end()) {
    // Access points that share a name overwrite the same record in turn, so the last one's quality
    // and MAC remain.
    SetAccessPoint(*first->second, accessPoint);
    return;
  }
  auto record = std::make_unique<WlanNetworkInfo>();
  CopyField(record->SSID, ssid);
  SetAccessPoint(*record, accessPoint);
  Append(std::move(record));
}

void NetworkRecords::Append(std::unique_ptr<WlanNetworkInfo> record) {
  // An existing entry is left alone, which keeps the first record of a name. The raw pointer is
  // taken before the move and survives growth of the list, which owns each record by unique_ptr.
  FFirstByName.try_emplace(FoldedNetworkName(record->SSID), record.get());
  FList.push_back(std::move(record));
}

void ScanNetworks(WlanNetworkList& list) {
  list.clear();
  WlanClient client;
  if (!client.IsOpen()) return;
  auto interfaces = client.Interfaces();
  if (!interfaces) return;
  NetworkRecords records(list);
  for (DWORD i = 0; i < interfaces->dwNumberOfItems; ++i)
    ScanInterface(client, interfaces->InterfaceInfo[i].InterfaceGuid, records);
}

}  // namespace k3307

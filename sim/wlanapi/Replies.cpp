/*
 * Builds the reply lists that callers receive, copying scripted adapters, networks and access
 * points into the platform's structures. Each list function works out its entry count, allocates
 * one block for header and entries, then fills the entries in scenario order. Nothing in a reply
 * points back into the scenario, so a reply can outlive it. Fields that are not assigned here, and
 * the ends of the copied names, depend on AllocateBlock returning zeroed memory.
 */
#include "sim/wlanapi/Replies.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "sim/wlanapi/ServiceState.h"

namespace k3307::wlansim {
namespace {

// The platform's layouts, the same in both builds.
static_assert(sizeof(WLAN_INTERFACE_INFO) == 532);
static_assert(sizeof(WLAN_AVAILABLE_NETWORK) == 628);
static_assert(sizeof(WLAN_BSS_ENTRY) == 360);
// The fields before the timestamp end at 68, so this holds only if the 64-bit field is aligned to
// eight bytes; four-byte alignment would put it at 68.
static_assert(offsetof(WLAN_BSS_ENTRY, ullTimestamp) == 72);

// The platform's lists are a header and a run of entries in one block; an empty list
// still has the size of its declaration.
template <typename List, typename Entry>
std::size_t ListSize(std::size_t entriesOffset, std::size_t count) {
  // Three adapters need 8 + 3 * 532 = 1604 bytes. With none the sum is only 8, so the declared
  // size is used instead.
  return std::max(sizeof(List), entriesOffset + count * sizeof(Entry));
}

template <typename List, typename Entry>
List* AllocateList(std::size_t entriesOffset, std::size_t count) {
  return static_cast<List*>(AllocateBlock(ListSize<List, Entry>(entriesOffset, count)));
}

// Compares the octets actually held, with the request's length capped at 32. The length an access
// point claims plays no part.
bool SameOctets(const DOT11_SSID& a, const std::string& octets) {
  std::size_t length = std::min<std::size_t>(a.uSSIDLength, DOT11_SSID_MAX_LENGTH);
  return length == octets.size() && std::memcmp(a.ucSSID, octets.data(), length) == 0;
}

void FillNetwork(WLAN_AVAILABLE_NETWORK& entry, const ScriptedNetwork& network) {
  // One place is kept for the terminator, which is not written here: a name of 300 characters is
  // cut to 255 and ends at the zero already in the block.
  std::size_t profileLength = std::min<std::size_t>(network.profile.size(), WLAN_MAX_NAME_LENGTH - 1);
  std::copy_n(network.profile.c_str(), profileLength, entry.strProfileName);
  entry.dot11Ssid = ToDot11Ssid(network.ssid, network.ssidLength);
  entry.dot11BssType = network.bssType;
  // Parser::Finish has counted these from the adapter's access points; the number is not a
  // scenario setting.
  entry.uNumberOfBssids = network.accessPoints;
  entry.bNetworkConnectable = network.connectable;
  // One PHY type is announced for every network, so only the first element of the array is filled.
  entry.uNumberOfPhyTypes = 1;
  entry.dot11PhyTypes[0] = dot11_phy_type_ht;
  entry.wlanSignalQuality = network.signalQuality;
  entry.bSecurityEnabled = network.securityEnabled;
  entry.dot11DefaultAuthAlgorithm = static_cast<DOT11_AUTH_ALGORITHM>(network.authAlgorithm);
  entry.dot11DefaultCipherAlgorithm = static_cast<DOT11_CIPHER_ALGORITHM>(network.cipherAlgorithm);
  entry.dwFlags = network.flags;
}

void FillAccessPoint(WLAN_BSS_ENTRY& entry, const ScriptedAccessPoint& accessPoint) {
  entry.dot11Ssid = ToDot11Ssid(accessPoint.ssid, accessPoint.ssidLength);
  std::memcpy(entry.dot11Bssid, accessPoint.bssid, sizeof entry.dot11Bssid);
  entry.dot11BssType = accessPoint.bssType;
  entry.dot11BssPhyType = dot11_phy_type_ht;
  entry.lRssi = accessPoint.rssi;
  entry.uLinkQuality = accessPoint.linkQuality;
  entry.bInRegDomain = TRUE;
  entry.usBeaconPeriod = 100;
  entry.ulChCenterFrequency = accessPoint.frequencyKhz;
}

// Both filters must pass: "any" switches off the type filter and a null SSID switches off the name
// filter.
bool Wanted(const ScriptedAccessPoint& accessPoint, const DOT11_SSID* ssid, DOT11_BSS_TYPE type) {
  if (type != dot11_BSS_type_any && accessPoint.bssType != type) return false;
  return !ssid || SameOctets(*ssid, accessPoint.ssid);
}

}  // namespace

DOT11_SSID ToDot11Ssid(const std::string& octets, ULONG length) {
  DOT11_SSID ssid{};
  // The claimed length goes through unchanged, even above 32, so a scenario can present an
  // oversized claim. The copy below is bounded by the octets held and by the array, and the rest
  // of the array stays zero.
  ssid.uSSIDLength = length;
  std::memcpy(ssid.ucSSID, octets.data(), std::min<std::size_t>(octets.size(), DOT11_SSID_MAX_LENGTH));
  return ssid;
}

PWLAN_INTERFACE_INFO_LIST InterfaceList(const Scenario& scenario) {
  const std::size_t count = scenario.adapters.size();
  auto list = AllocateList<WLAN_INTERFACE_INFO_LIST, WLAN_INTERFACE_INFO>(
      offsetof(WLAN_INTERFACE_INFO_LIST, InterfaceInfo), count);
  if (!list) return nullptr;
  list->dwNumberOfItems = static_cast<DWORD>(count);
  for (std::size_t i = 0; i < count; ++i) {
    const ScriptedInterface& adapter = scenario.adapters[i];
    WLAN_INTERFACE_INFO& entry = list->InterfaceInfo[i];
    entry.InterfaceGuid = adapter.id;
    // Cut to leave room for the terminator, as with profile names.
    std::size_t length = std::min<std::size_t>(adapter.description.size(), WLAN_MAX_NAME_LENGTH - 1);
    std::copy_n(adapter.description.c_str(), length, entry.strInterfaceDescription);
    entry.isState = adapter.state;
  }
  return list;
}

PWLAN_AVAILABLE_NETWORK_LIST AvailableNetworkList(const ScriptedInterface& adapter) {
  const std::size_t count = adapter.networks.size();
  auto list = AllocateList<WLAN_AVAILABLE_NETWORK_LIST, WLAN_AVAILABLE_NETWORK>(
      offsetof(WLAN_AVAILABLE_NETWORK_LIST, Network), count);
  if (!list) return nullptr;
  list->dwNumberOfItems = static_cast<DWORD>(count);
  for (std::size_t i = 0; i < count; ++i) FillNetwork(list->Network[i], adapter.networks[i]);
  return list;
}

PWLAN_BSS_LIST BssList(const ScriptedInterface& adapter, const DOT11_SSID* ssid, DOT11_BSS_TYPE type) {
  // Counting and filling must use the same Wanted test with the same arguments. If the second pass
  // matched more than the first, it would write past the allocated entries.
  std::size_t count = std::count_if(adapter.accessPoints.begin(), adapter.accessPoints.end(),
                                    [&](const ScriptedAccessPoint& accessPoint) { return Wanted(accessPoint, ssid, type); });
  const std::size_t entriesOffset = offsetof(WLAN_BSS_LIST, wlanBssEntries);
  auto list = AllocateList<WLAN_BSS_LIST, WLAN_BSS_ENTRY>(entriesOffset, count);
  if (!list) return nullptr;
  // Uses the same calculation as the allocation, so the reported size is that of the block: two
  // matches give 8 + 2 * 360 = 728.
  list->dwTotalSize = static_cast<DWORD>(ListSize<WLAN_BSS_LIST, WLAN_BSS_ENTRY>(entriesOffset, count));
  list->dwNumberOfItems = static_cast<DWORD>(count);
  // Advances only on a match, so the entries are contiguous even when access points in between are
  // filtered out.
  std::size_t next = 0;
  for (const ScriptedAccessPoint& accessPoint : adapter.accessPoints)
    if (Wanted(accessPoint, ssid, type)) FillAccessPoint(list->wlanBssEntries[next++], accessPoint);
  return list;
}

}  // namespace k3307::wlansim
